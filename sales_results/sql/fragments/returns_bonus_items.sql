-- The period's returns and bonus items of every returns data set, one row
-- each with its amounts in the report's currency.  What the data sets do
-- differently with an item is theirs, so for it this selects the pieces:
--   COMISSAO_ITEM, DESCONTO_ITEM  the commission (absent stays absent; a
--     bonus item's is 0) and the discount (0 when absent) as invoiced, for
--     each data set to convert, rounded per item or not;
--   MULTIPLICADOR, CUSTO_UNITARIO, DIVISOR  the total cost's factors kept
--     apart (it is their exact product over the divisor, rounded once); the
--     average cost is absent where there is none;
--   QUANTIDADE  0 for a return whose reason breaks by weight, as the
--     listings show it; QUANTIDADE_MEDIDA the units given back all the same;
--   DESCRICAO_CLIENTE  read by the listing by customer only.
FROM (
    SELECT v.codigo_produto AS CODIGO_PRODUTO,
           v.descricao_produto AS DESCRICAO_PRODUTO,
           m.cifra AS CIFRA_CONVERSAO,
           v.codigo_unidade_medida AS UNIDADE,
           COALESCE(CAST(v.codigo_cliente AS VARCHAR(20)), '') || ' - '
             || COALESCE(v.razao_social_cliente, '') AS DESCRICAO_CLIENTE,
           --@include item_currency_columns.sql
           'D' AS TIPO_DEVOLUCAO,
           'DEVOLUÇÃO' AS DESCRICAO_TIPO,
           CASE WHEN :utiliza_quebra_motivo = 1 THEN COALESCE(md.descricao, 'DEVOLUÇÃO') END AS MOTIVO_DEVOLUCAO_BO,
           CASE WHEN COALESCE(md.quebra_peso, 0) <> 0 THEN 0.0
                ELSE COALESCE(v.quantidade_devolvida, 0.0) END AS QUANTIDADE,
           COALESCE(v.quantidade_devolvida, 0.0) AS QUANTIDADE_MEDIDA,
           COALESCE(v.peso_devolvido, 0.0) AS PESO,
           --@include item_amounts.sql
           v.comissao AS COMISSAO_ITEM,
           COALESCE(v.desconto_item, 0) AS DESCONTO_ITEM,
           m.multiplica AS MULTIPLICADOR, v.custo AS CUSTO_UNITARIO, m.divide AS DIVISOR
    FROM itens_devolucao_bonificacao v
    JOIN almoxarifado a ON a.codigo_almoxarifado = :codigo_almoxarifado
    --@include currency_entries.sql
    CROSS JOIN config_vorda c
    LEFT JOIN motivo_devolucao_venda md
      ON md.codigo_motivo_devolucao_venda = v.codigo_motivo_devolucao_venda
    WHERE v.operacao_categoria = 'D'
      AND (COALESCE(v.quantidade_devolvida, 0) <> 0 OR COALESCE(v.peso_devolvido, 0) <> 0)
      AND (:sequencial_pedido = 0 OR COALESCE(v.sequencial_pedido, 0) = :sequencial_pedido)
      AND (:codigo_cliente = 0 OR COALESCE(v.codigo_cliente, 0) = :codigo_cliente)
      --@include item_filters.sql
    UNION ALL
    SELECT v.codigo_produto AS CODIGO_PRODUTO,
           v.descricao_produto AS DESCRICAO_PRODUTO,
           m.cifra AS CIFRA_CONVERSAO,
           v.codigo_unidade_medida AS UNIDADE,
           COALESCE(CAST(v.codigo_cliente AS VARCHAR(20)), '') || ' - '
             || COALESCE(v.razao_social_cliente, '') AS DESCRICAO_CLIENTE,
           --@include item_currency_columns.sql
           '99' AS TIPO_DEVOLUCAO,
           v.descricao_categoria AS DESCRICAO_TIPO,
           CASE WHEN :utiliza_quebra_motivo = 1 THEN 'BONIFICACAO' END AS MOTIVO_DEVOLUCAO_BO,
           COALESCE(v.quantidade_unitaria, 0.0) AS QUANTIDADE,
           COALESCE(v.quantidade_unitaria, 0.0) AS QUANTIDADE_MEDIDA,
           COALESCE(v.quantidade_peso, 0.0) AS PESO,
           --@include item_amounts.sql
           0.0 AS COMISSAO_ITEM,
           COALESCE(v.desconto_item, 0) AS DESCONTO_ITEM,
           m.multiplica AS MULTIPLICADOR, v.custo AS CUSTO_UNITARIO, m.divide AS DIVISOR
    FROM itens_devolucao_bonificacao v
    JOIN almoxarifado a ON a.codigo_almoxarifado = :codigo_almoxarifado
    --@include currency_entries.sql
    CROSS JOIN config_vorda c
    WHERE v.operacao_categoria = 'B'
      -- A bonus item always needs an order and a customer.
      AND ((:sequencial_pedido = 0 AND v.sequencial_pedido IS NOT NULL) OR v.sequencial_pedido = :sequencial_pedido)
      AND ((:codigo_cliente = 0 AND v.codigo_cliente IS NOT NULL) OR v.codigo_cliente = :codigo_cliente)
      --@include item_filters.sql
) r
