-- The billing summary's lines: per product line, sales (_FAT) and returns
-- and bonus items (_DEV).  Sales are grouped per product, returns per
-- product and kind and then per line; both are stacked (each side with zeros
-- on the other) and summed per line, so a line with only sales or only
-- returns is present too.
--
-- The two summaries differ on purpose in their nets only, and both are
-- worked out here, each data set reading its own:
--   TOTAL_VENDA_FAT            sum of the items' nets, each rounded (synthetic report)
--   TOTAL_VENDA_FAT_PRODUTO    each product's net sum rounded once (summary-only report)
--   TOTAL_VENDA_DEV            returns' nets with the sale deductions, each item
--                              rounded, the line's sum to 2 decimals (synthetic report)
--   TOTAL_VENDA_DEV_REDUZIDA   returns' nets with their own reduced deductions,
--                              rounded once per product and kind, the line's sum
--                              to 3 decimals (summary-only report)
SELECT s.SEQUENCIAL_LINHA, s.DESCRICAO_LINHA, s.CIFRA_CONVERSAO, s.NUMERO_TABELA,
       soma_exata(COALESCE(s.QUANTIDADE_FAT, 0)) AS QUANTIDADE_FAT,
       soma_exata(COALESCE(s.PESO_FAT, 0)) AS PESO_FAT,
       soma_exata(COALESCE(s.TOTAL_VENDA_BRUTA_FAT, 0)) AS TOTAL_VENDA_BRUTA_FAT,
       soma_exata(COALESCE(s.TOTAL_VENDA_FAT, 0)) AS TOTAL_VENDA_FAT,
       soma_exata(COALESCE(s.TOTAL_VENDA_FAT_PRODUTO, 0)) AS TOTAL_VENDA_FAT_PRODUTO,
       soma_exata(COALESCE(s.QUANTIDADE_DEV, 0)) AS QUANTIDADE_DEV,
       soma_exata(COALESCE(s.PESO_DEV, 0)) AS PESO_DEV,
       soma_exata(COALESCE(s.TOTAL_VENDA_BRUTA_DEV, 0)) AS TOTAL_VENDA_BRUTA_DEV,
       soma_exata(COALESCE(s.TOTAL_VENDA_DEV, 0)) AS TOTAL_VENDA_DEV,
       soma_exata(COALESCE(s.TOTAL_VENDA_DEV_REDUZIDA, 0)) AS TOTAL_VENDA_DEV_REDUZIDA,
       soma_exata(soma_exata(COALESCE(s.TOTAL_VENDA_BRUTA_FAT, 0)) - soma_exata(COALESCE(s.TOTAL_VENDA_BRUTA_DEV, 0))) OVER () AS VENDA_BRUTA_TODOS,
       soma_exata(soma_exata(COALESCE(s.PESO_FAT, 0)) - soma_exata(COALESCE(s.PESO_DEV, 0))) OVER () AS PESO_LIQUIDO_TODOS
FROM (
    -- Sales per product.
    SELECT i.SEQUENCIAL_LINHA, i.DESCRICAO_LINHA, i.CIFRA_CONVERSAO, i.NUMERO_TABELA,
           soma_exata(i.QUANTIDADE) AS QUANTIDADE_FAT,
           soma_exata(i.PESO) AS PESO_FAT,
           soma_exata(i.VENDA_BRUTA) AS TOTAL_VENDA_BRUTA_FAT,
           soma_exata(arredonda(arredonda(i.VENDA_LIQUIDA, 3), i.MD)) AS TOTAL_VENDA_FAT,
           arredonda(arredonda(soma_exata(i.VENDA_LIQUIDA), 3), i.MD) AS TOTAL_VENDA_FAT_PRODUTO,
           0 AS QUANTIDADE_DEV, 0 AS PESO_DEV, 0 AS TOTAL_VENDA_BRUTA_DEV, 0 AS TOTAL_VENDA_DEV,
           0 AS TOTAL_VENDA_DEV_REDUZIDA
FROM (
        SELECT d.*,
               --@include item_net.sql
        FROM (
            --@include item_barrier.sql
                   --@include sales_item_figures.sql
            FROM (
                SELECT v.codigo_produto AS CODIGO_PRODUTO,
                       v.descricao_produto AS DESCRICAO_PRODUTO,
                       m.cifra AS CIFRA_CONVERSAO,
                       v.codigo_unidade_medida AS UNIDADE,
                       COALESCE(CAST(v.codigo_cliente AS VARCHAR(20)), '') || ' - '
                         || COALESCE(v.nome_fantasia_cliente, '') AS DESCRICAO_CLIENTE,
                       ln.descricao AS DESCRICAO_LINHA,
                       ln.sequencial_linha AS SEQUENCIAL_LINHA,
                       --@include item_currency_columns.sql
                       --@include sales_item_measure.sql
                       --@include item_amounts.sql
                       m.multiplica * COALESCE(v.comissao, 0) / m.divide AS COMISSAO,
                       -- The discount exact, not rounded per item as in the analytic and
                       -- synthetic sales and in Q_Devolucoes.
                       m.multiplica * COALESCE(v.desconto_item, 0) / m.divide AS DESCONTO
                FROM v_relacao_faturamento v
                JOIN almoxarifado a ON a.codigo_almoxarifado = :codigo_almoxarifado
                --@include currency_entries.sql
                CROSS JOIN config_vorda c
                JOIN linha ln ON ln.sequencial_linha = v.sequencial_linha
                LEFT JOIN categoria_pedido cp ON cp.sequencial_categoria_pedido = v.categoria_saida
                WHERE (:sequencial_pedido = 0 OR COALESCE(v.sequencial_pedido, 0) = :sequencial_pedido)
                  AND ((:codigo_cliente = 0 AND v.codigo_cliente IS NOT NULL) OR v.codigo_cliente = :codigo_cliente)
                  AND v.operacao_categoria IN (:VENDAS, :TRANSFERENCIA)
                  AND COALESCE(v.situacao_nota, ' ') NOT IN ('C', 'R')
                  --@include item_filters.sql
            ) b
        ) d
    ) i
    GROUP BY i.CODIGO_PRODUTO, i.DESCRICAO_PRODUTO, i.CIFRA_CONVERSAO, i.UNIDADE, i.DESCRICAO_LINHA,
             i.SEQUENCIAL_LINHA, i.CODIGO_PAIS_EMPRESA, i.MOEDA_NACIONAL, i.CODIGO_INDICE, i.NUMERO_TABELA, i.MD
    UNION ALL
    -- Returns and bonus items per line, from their sums per product and kind.
    SELECT r.SEQUENCIAL_LINHA, r.DESCRICAO_LINHA, r.CIFRA_CONVERSAO, r.NUMERO_TABELA,
           0, 0, 0, 0, 0,
           arredonda(soma_exata(r.QUANTIDADE_DEV), 3),
           arredonda(soma_exata(r.PESO_DEV), 3),
           arredonda(soma_exata(r.TOTAL_VENDA_BRUTA_DEV), 3),
           arredonda(soma_exata(r.TOTAL_VENDA_DEV), 2),
           arredonda(soma_exata(r.TOTAL_VENDA_DEV_REDUZIDA), 3)
    FROM (
        SELECT i.SEQUENCIAL_LINHA, i.DESCRICAO_LINHA, i.CIFRA_CONVERSAO, i.NUMERO_TABELA,
               soma_exata(i.QUANTIDADE_MEDIDA) AS QUANTIDADE_DEV,
               soma_exata(i.PESO) AS PESO_DEV,
               soma_exata(i.VENDA_BRUTA) AS TOTAL_VENDA_BRUTA_DEV,
               soma_exata(arredonda(arredonda(i.VENDA_LIQUIDA_VENDA, 3), i.MD)) AS TOTAL_VENDA_DEV,
               arredonda(arredonda(soma_exata(i.VENDA_LIQUIDA), 3), i.MD) AS TOTAL_VENDA_DEV_REDUZIDA
FROM (
            SELECT d.*,
                   --@include returns_item_nets.sql
            FROM (
                --@include item_barrier.sql
                       --@include returns_item_gross.sql
                FROM (
                    -- Returns and bonus items in one reading of the period, each kind
                    -- with its own columns and conditions.
                    SELECT v.codigo_produto AS CODIGO_PRODUTO,
                           v.descricao_produto AS DESCRICAO_PRODUTO,
                           m.cifra AS CIFRA_CONVERSAO,
                           v.codigo_unidade_medida AS UNIDADE,
                           ln.descricao AS DESCRICAO_LINHA,
                           ln.sequencial_linha AS SEQUENCIAL_LINHA,
                           --@include item_currency_columns.sql
                           CASE WHEN v.operacao_categoria = 'D' THEN 'D' ELSE '99' END AS TIPO_DEVOLUCAO,
                           CASE WHEN v.operacao_categoria = 'D' THEN 'DEVOLUÇÃO' ELSE v.descricao_categoria END AS DESCRICAO_TIPO,
                           -- No reason table here: a return's quantity is the units it gave back.
                           CASE WHEN v.operacao_categoria = 'D' THEN COALESCE(v.quantidade_devolvida, 0.0)
                                ELSE COALESCE(v.quantidade_unitaria, 0.0) END AS QUANTIDADE_MEDIDA,
                           CASE WHEN v.operacao_categoria = 'D' THEN COALESCE(v.peso_devolvido, 0.0)
                                ELSE COALESCE(v.quantidade_peso, 0.0) END AS PESO,
                           --@include item_amounts.sql
                           -- A return's commission as invoiced (absent stays absent); a bonus
                           -- item's is 0.
                           CASE WHEN v.operacao_categoria = 'D' THEN m.multiplica * v.comissao / m.divide
                                ELSE 0.0 END AS COMISSAO,
                           -- The discount exact, not rounded per item as in the analytic and
                           -- synthetic sales and in Q_Devolucoes.
                           m.multiplica * COALESCE(v.desconto_item, 0) / m.divide AS DESCONTO
                    FROM v_relacao_faturamento v
                    JOIN almoxarifado a ON a.codigo_almoxarifado = :codigo_almoxarifado
                    --@include currency_entries.sql
                    CROSS JOIN config_vorda c
                    JOIN linha ln ON ln.sequencial_linha = v.sequencial_linha
                    WHERE (v.operacao_categoria = 'D'
                           AND (COALESCE(v.quantidade_devolvida, 0) <> 0 OR COALESCE(v.peso_devolvido, 0) <> 0)
                           AND (:sequencial_pedido = 0 OR COALESCE(v.sequencial_pedido, 0) = :sequencial_pedido)
                           AND (:codigo_cliente = 0 OR COALESCE(v.codigo_cliente, 0) = :codigo_cliente)
                           -- A bonus item always needs an order and a customer.
                           OR v.operacao_categoria = 'B'
                           AND ((:sequencial_pedido = 0 AND v.sequencial_pedido IS NOT NULL) OR v.sequencial_pedido = :sequencial_pedido)
                           AND ((:codigo_cliente = 0 AND v.codigo_cliente IS NOT NULL) OR v.codigo_cliente = :codigo_cliente))
                      --@include item_filters.sql
                ) b
            ) d
        ) i
        GROUP BY i.CODIGO_PRODUTO, i.DESCRICAO_PRODUTO, i.CIFRA_CONVERSAO, i.UNIDADE, i.TIPO_DEVOLUCAO,
                 i.DESCRICAO_TIPO, i.DESCRICAO_LINHA, i.SEQUENCIAL_LINHA, i.CODIGO_PAIS_EMPRESA,
                 i.MOEDA_NACIONAL, i.CODIGO_INDICE, i.NUMERO_TABELA, i.MD
    ) r
    GROUP BY r.SEQUENCIAL_LINHA, r.DESCRICAO_LINHA, r.CIFRA_CONVERSAO, r.NUMERO_TABELA
) s
GROUP BY s.SEQUENCIAL_LINHA, s.DESCRICAO_LINHA, s.CIFRA_CONVERSAO, s.NUMERO_TABELA
