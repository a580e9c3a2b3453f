-- The period's returns and bonus items of every returns data set, one row
-- each with its amounts in the report's currency, read in one pass: what
-- sets the two kinds apart is chosen per row.  What the data sets do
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
           CASE WHEN v.operacao_categoria = 'D' THEN 'D' ELSE '99' END AS TIPO_DEVOLUCAO,
           CASE WHEN v.operacao_categoria = 'D' THEN 'DEVOLUÇÃO' ELSE v.descricao_categoria END AS DESCRICAO_TIPO,
           CASE WHEN :utiliza_quebra_motivo <> 1 THEN NULL
                WHEN v.operacao_categoria = 'D' THEN COALESCE(md.descricao, 'DEVOLUÇÃO')
                ELSE 'BONIFICACAO' END AS MOTIVO_DEVOLUCAO_BO,
           CASE WHEN v.operacao_categoria = 'B' THEN COALESCE(v.quantidade_unitaria, 0.0)
                WHEN COALESCE(md.quebra_peso, 0) <> 0 THEN 0.0
                ELSE COALESCE(v.quantidade_devolvida, 0.0) END AS QUANTIDADE,
           CASE WHEN v.operacao_categoria = 'D' THEN COALESCE(v.quantidade_devolvida, 0.0)
                ELSE COALESCE(v.quantidade_unitaria, 0.0) END AS QUANTIDADE_MEDIDA,
           CASE WHEN v.operacao_categoria = 'D' THEN COALESCE(v.peso_devolvido, 0.0)
                ELSE COALESCE(v.quantidade_peso, 0.0) END AS PESO,
           --@include item_amounts.sql
           CASE WHEN v.operacao_categoria = 'D' THEN v.comissao ELSE 0.0 END AS COMISSAO_ITEM,
           COALESCE(v.desconto_item, 0) AS DESCONTO_ITEM,
           m.multiplica AS MULTIPLICADOR, cm.custo AS CUSTO_UNITARIO, m.divide AS DIVISOR
    FROM v_relacao_faturamento v
    JOIN almoxarifado a ON a.codigo_almoxarifado = :codigo_almoxarifado
    --@include currency_entries.sql
    CROSS JOIN config_vorda c
    LEFT JOIN motivo_devolucao_venda md
      ON v.operacao_categoria = 'D' AND md.codigo_motivo_devolucao_venda = v.codigo_motivo_devolucao_venda
    -- The average cost depends on the product, the company and the
    -- billing day only: it is looked up once per such key of the
    -- period's returns and bonus items, not once per item.  The call
    -- sits in the grouping itself, where no engine can move it into the
    -- per-item rows.
    LEFT JOIN (SELECT v2.sequencial_produto, v2.codigo_empresa, trunc_dia(v2.data_faturamento) AS dia,
                      custo_medio_composto(v2.sequencial_produto, trunc_dia(v2.data_faturamento),
                                           v2.codigo_empresa, CAST(:codigo_almoxarifado AS INTEGER),
                                           MAX(v2.quantidade_peso)) AS custo
               FROM v_relacao_faturamento v2
               WHERE v2.operacao_categoria IN ('D', 'B')
                 AND v2.data_faturamento >= trunc_dia(:p_data_inicial)
                 AND v2.data_faturamento <= soma_dias(trunc_dia(:p_data_final), 0.99999)
               GROUP BY v2.sequencial_produto, v2.codigo_empresa, trunc_dia(v2.data_faturamento)) cm
      ON cm.sequencial_produto = v.sequencial_produto AND cm.codigo_empresa = v.codigo_empresa
     AND cm.dia = trunc_dia(v.data_faturamento)
    WHERE v.operacao_categoria IN ('D', 'B')
      AND ((v.operacao_categoria = 'D'
            AND (COALESCE(v.quantidade_devolvida, 0) <> 0 OR COALESCE(v.peso_devolvido, 0) <> 0)
            AND (:sequencial_pedido = 0 OR COALESCE(v.sequencial_pedido, 0) = :sequencial_pedido)
            AND (:codigo_cliente = 0 OR COALESCE(v.codigo_cliente, 0) = :codigo_cliente))
           -- A bonus item always needs an order and a customer.
           OR (v.operacao_categoria = 'B'
               AND ((:sequencial_pedido = 0 AND v.sequencial_pedido IS NOT NULL) OR v.sequencial_pedido = :sequencial_pedido)
               AND ((:codigo_cliente = 0 AND v.codigo_cliente IS NOT NULL) OR v.codigo_cliente = :codigo_cliente)))
      --@include item_filters.sql
) r
