-- The billing summary's lines: per product line, sales (_FAT) and returns
-- and bonus items (_DEV), from one reading of the period.  Each item is
-- grouped per product and kind (TIPO: 'V' a sale, 'D' a return, '99' a bonus
-- item), then per line, where the sales' sums are added as they are and the
-- returns' and bonus items' are rounded (to 3 places, their net of the sale
-- deductions to 2).  A line with only sales or only returns is present too,
-- with zeros on the other side.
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
-- A sale's net is the net with the sale deductions (VENDA_LIQUIDA_VENDA) in
-- both.
SELECT l.*,
       soma_exata(l.TOTAL_VENDA_BRUTA_FAT - l.TOTAL_VENDA_BRUTA_DEV) OVER () AS VENDA_BRUTA_TODOS,
       soma_exata(l.PESO_FAT - l.PESO_DEV) OVER () AS PESO_LIQUIDO_TODOS
FROM (
    SELECT p.SEQUENCIAL_LINHA, p.DESCRICAO_LINHA, p.CIFRA_CONVERSAO, p.NUMERO_TABELA,
           soma_exata(CASE WHEN p.TIPO = 'V' THEN p.QUANTIDADE ELSE 0 END) AS QUANTIDADE_FAT,
           soma_exata(CASE WHEN p.TIPO = 'V' THEN p.PESO ELSE 0 END) AS PESO_FAT,
           soma_exata(CASE WHEN p.TIPO = 'V' THEN p.VENDA_BRUTA ELSE 0 END) AS TOTAL_VENDA_BRUTA_FAT,
           soma_exata(CASE WHEN p.TIPO = 'V' THEN p.VENDA_ITENS ELSE 0 END) AS TOTAL_VENDA_FAT,
           soma_exata(CASE WHEN p.TIPO = 'V' THEN p.VENDA_AGRUPADA ELSE 0 END) AS TOTAL_VENDA_FAT_PRODUTO,
           COALESCE(arredonda(soma_exata(CASE WHEN p.TIPO <> 'V' THEN p.QUANTIDADE END), 3), 0) AS QUANTIDADE_DEV,
           COALESCE(arredonda(soma_exata(CASE WHEN p.TIPO <> 'V' THEN p.PESO END), 3), 0) AS PESO_DEV,
           COALESCE(arredonda(soma_exata(CASE WHEN p.TIPO <> 'V' THEN p.VENDA_BRUTA END), 3), 0) AS TOTAL_VENDA_BRUTA_DEV,
           COALESCE(arredonda(soma_exata(CASE WHEN p.TIPO <> 'V' THEN p.VENDA_ITENS END), 2), 0) AS TOTAL_VENDA_DEV,
           COALESCE(arredonda(soma_exata(CASE WHEN p.TIPO <> 'V' THEN p.VENDA_AGRUPADA END), 3), 0) AS TOTAL_VENDA_DEV_REDUZIDA
    FROM (
        -- Per product and kind.
        SELECT i.SEQUENCIAL_LINHA, i.DESCRICAO_LINHA, i.CIFRA_CONVERSAO, i.NUMERO_TABELA, i.TIPO,
               soma_exata(i.QUANTIDADE_MEDIDA) AS QUANTIDADE,
               soma_exata(i.PESO) AS PESO,
               soma_exata(i.VENDA_BRUTA) AS VENDA_BRUTA,
               soma_exata(arredonda(arredonda(i.VENDA_LIQUIDA_VENDA, 3), i.MD)) AS VENDA_ITENS,
               arredonda(arredonda(soma_exata(CASE WHEN i.TIPO = 'V' THEN i.VENDA_LIQUIDA_VENDA
                                                   ELSE i.VENDA_LIQUIDA END), 3), i.MD) AS VENDA_AGRUPADA
        FROM (
            SELECT d.*,
                   --@include returns_item_nets.sql
            FROM (
                --@include item_barrier.sql
                       --@include returns_item_gross.sql
                FROM (
                    -- Sales, returns and bonus items in one reading of the period, each
                    -- kind with its own measure, commission and conditions.
                    SELECT v.codigo_produto AS CODIGO_PRODUTO,
                           v.descricao_produto AS DESCRICAO_PRODUTO,
                           m.cifra AS CIFRA_CONVERSAO,
                           v.codigo_unidade_medida AS UNIDADE,
                           ln.descricao AS DESCRICAO_LINHA,
                           ln.sequencial_linha AS SEQUENCIAL_LINHA,
                           --@include item_currency_columns.sql
                           CASE WHEN v.operacao_categoria = 'D' THEN 'D'
                                WHEN v.operacao_categoria = 'B' THEN '99' ELSE 'V' END AS TIPO,
                           CASE WHEN v.operacao_categoria = 'D' THEN 'DEVOLUÇÃO'
                                WHEN v.operacao_categoria = 'B' THEN v.descricao_categoria END AS DESCRICAO_TIPO,
                           -- No reason table here: a return's quantity is the units it gave back.
                           CASE WHEN v.operacao_categoria = 'D' THEN COALESCE(v.quantidade_devolvida, 0.0)
                                WHEN v.operacao_categoria = 'B' THEN COALESCE(v.quantidade_unitaria, 0.0)
                                ELSE
                                --@include sales_item_quantity.sql
                           END AS QUANTIDADE_MEDIDA,
                           CASE WHEN v.operacao_categoria = 'D' THEN COALESCE(v.peso_devolvido, 0.0)
                                WHEN v.operacao_categoria = 'B' THEN COALESCE(v.quantidade_peso, 0.0)
                                ELSE
                                --@include sales_item_weight.sql
                           END AS PESO,
                           --@include item_amounts.sql
                           -- A sale's commission 0 when absent, a return's as invoiced (absent
                           -- stays absent), a bonus item's 0.
                           CASE WHEN v.operacao_categoria = 'D' THEN m.multiplica * v.comissao / m.divide
                                WHEN v.operacao_categoria = 'B' THEN 0.0
                                ELSE m.multiplica * COALESCE(v.comissao, 0) / m.divide END AS COMISSAO,
                           -- The discount exact, not rounded per item as in the analytic and
                           -- synthetic sales and in Q_Devolucoes.
                           m.multiplica * COALESCE(v.desconto_item, 0) / m.divide AS DESCONTO
                    FROM v_relacao_faturamento v
                    JOIN almoxarifado a ON a.codigo_almoxarifado = :codigo_almoxarifado
                    --@include currency_entries.sql
                    CROSS JOIN config_vorda c
                    JOIN linha ln ON ln.sequencial_linha = v.sequencial_linha
                    LEFT JOIN categoria_pedido cp ON cp.sequencial_categoria_pedido = v.categoria_saida
                    WHERE (v.operacao_categoria IN (:VENDAS, :TRANSFERENCIA)
                           AND COALESCE(v.situacao_nota, ' ') NOT IN ('C', 'R')
                           AND (:sequencial_pedido = 0 OR COALESCE(v.sequencial_pedido, 0) = :sequencial_pedido)
                           AND ((:codigo_cliente = 0 AND v.codigo_cliente IS NOT NULL) OR v.codigo_cliente = :codigo_cliente)
                           OR v.operacao_categoria = 'D'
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
        GROUP BY i.CODIGO_PRODUTO, i.DESCRICAO_PRODUTO, i.CIFRA_CONVERSAO, i.UNIDADE, i.TIPO,
                 i.DESCRICAO_TIPO, i.DESCRICAO_LINHA, i.SEQUENCIAL_LINHA, i.CODIGO_PAIS_EMPRESA,
                 i.MOEDA_NACIONAL, i.CODIGO_INDICE, i.NUMERO_TABELA, i.MD
    ) p
    GROUP BY p.SEQUENCIAL_LINHA, p.DESCRICAO_LINHA, p.CIFRA_CONVERSAO, p.NUMERO_TABELA
) l
