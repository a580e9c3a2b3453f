-- Period totals of returns and bonus items (suffix _D) and the period's sales
-- totals net of them (suffix _L), always one row.  The sales totals come in
-- as the eleven _V parameters, read from the analytic data set.
--
-- Each figure is rounded once, by its own rule.  On SQLite the amounts are
-- doubles: soma_exata keeps their sums exact and arredonda takes a value a
-- few units in the last place below a decimal half for the half, so both
-- engines round the decimal value; diferenca_exata keeps the differences of
-- cost totals, whose four places pass what a double holds past some 10^11.
--@include returns_items.sql
SELECT t.*,
       diferenca_exata(COALESCE(:CUSTO_TOTAL_GERAL_V, 0.0), COALESCE(t.CUSTO_TOTAL_GERAL_D, 0)) AS CUSTO_TOTAL_GERAL_L,
       COALESCE(:QUANTIDADE_GERAL_V, 0.0) - COALESCE(t.QUANTIDADE_GERAL_D, 0) AS QUANTIDADE_GERAL_L,
       COALESCE(:PESO_GERAL_V, 0.0) - COALESCE(t.PESO_GERAL_D, 0) AS PESO_GERAL_L,
       COALESCE(:VENDA_BRUTA_GERAL_V, 0.0) - COALESCE(t.VENDA_BRUTA_GERAL_D, 0) AS VENDA_BRUTA_GERAL_L,
       COALESCE(:COMISSAO_GERAL_V, 0.0) - COALESCE(t.COMISSAO_GERAL_D, 0) AS COMISSAO_GERAL_L,
       COALESCE(:ICMS_GERAL_V, 0.0) - COALESCE(t.ICMS_GERAL_D, 0) AS ICMS_GERAL_L,
       COALESCE(:STIPI_GERAL_V, 0.0) - COALESCE(t.STIPI_GERAL_D, 0) AS STIPI_GERAL_L,
       COALESCE(:PIS_COFINS_GERAL_V, 0.0) - COALESCE(t.PIS_COFINS_GERAL_D, 0) AS PIS_COFINS_GERAL_L,
       COALESCE(:DESCONTO_GERAL_V, 0.0) - COALESCE(t.DESCONTO_GERAL_D, 0) AS DESCONTO_GERAL_L,
       COALESCE(:DESPESAS_ACESSORIAS_GERAL_V, 0.0) - COALESCE(t.DESPESAS_ACESSORIAS_GERAL_D, 0) AS DESPESAS_ACESSORIAS_GERAL_L,
       COALESCE(:TOTAL_VENDA_LIQUIDA_GERAL_V, 0.0) - COALESCE(t.TOTAL_VENDA_LIQUIDA_GERAL_D, 0) AS TOTAL_VENDA_LIQUIDA_GERAL_L,
       CASE WHEN COALESCE(:PESO_GERAL_V, 0.0) - COALESCE(t.PESO_GERAL_D, 0) <> 0
             AND COALESCE(:QUANTIDADE_GERAL_V, 0.0) - COALESCE(t.QUANTIDADE_GERAL_D, 0) <> 0
            THEN arredonda_quociente((COALESCE(:PESO_GERAL_V, 0.0) - COALESCE(t.PESO_GERAL_D, 0)), (COALESCE(:QUANTIDADE_GERAL_V, 0.0) - COALESCE(t.QUANTIDADE_GERAL_D, 0)), 2)
            ELSE 0 END AS PESO_MEDIO_L,
       diferenca_exata(COALESCE(t.TOTAL_VENDA_LIQUIDA_GERAL_D, 0), COALESCE(t.CUSTO_TOTAL_GERAL_D, 0)) AS MARGEM_CONTIBUICAO_D,
       diferenca_exata(diferenca_exata(COALESCE(:TOTAL_VENDA_LIQUIDA_GERAL_V, 0.0), COALESCE(t.TOTAL_VENDA_LIQUIDA_GERAL_D, 0)),
                       diferenca_exata(COALESCE(:CUSTO_TOTAL_GERAL_V, 0.0), COALESCE(t.CUSTO_TOTAL_GERAL_D, 0))) AS MARGEM_CONTIBUICAO_L,
       CASE WHEN COALESCE(t.VENDA_BRUTA_GERAL_D, 0) = 0 THEN 0
            ELSE arredonda((diferenca_exata(COALESCE(t.TOTAL_VENDA_LIQUIDA_GERAL_D, 0), COALESCE(t.CUSTO_TOTAL_GERAL_D, 0)))
                           / t.VENDA_BRUTA_GERAL_D * 100, 2) END AS PERC_MARGEM_CONTIBUICAO_D,
       CASE WHEN COALESCE(:VENDA_BRUTA_GERAL_V, 0.0) - COALESCE(t.VENDA_BRUTA_GERAL_D, 0) = 0 THEN 0
            ELSE arredonda(((COALESCE(:TOTAL_VENDA_LIQUIDA_GERAL_V, 0.0) - COALESCE(t.TOTAL_VENDA_LIQUIDA_GERAL_D, 0))
                            - (diferenca_exata(COALESCE(:CUSTO_TOTAL_GERAL_V, 0.0), COALESCE(t.CUSTO_TOTAL_GERAL_D, 0))))
                           / (COALESCE(:VENDA_BRUTA_GERAL_V, 0.0) - COALESCE(t.VENDA_BRUTA_GERAL_D, 0)) * 100, 2)
            END AS PERC_MARGEM_CONTIBUICAO_L
FROM (
    -- Aggregates without grouping: one row even when nothing came back.
    SELECT soma_exata(arredonda(i.CUSTO_TOTAL, i.MD)) AS CUSTO_TOTAL_GERAL_D,
           soma_exata(i.QUANTIDADE) AS QUANTIDADE_GERAL_D,
           soma_exata(i.PESO) AS PESO_GERAL_D,
           CASE WHEN soma_exata(i.PESO) = 0 OR soma_exata(i.QUANTIDADE) = 0 THEN 0
                ELSE arredonda_quociente(soma_exata(i.PESO), soma_exata(i.QUANTIDADE), 2) END AS PESO_MEDIO_D,
           soma_exata(arredonda(i.VENDA_BRUTA, i.MD)) AS VENDA_BRUTA_GERAL_D,
           arredonda(soma_exata(i.COMISSAO), 3) AS COMISSAO_GERAL_D,
           soma_exata(arredonda(i.ICMS, i.MD)) AS ICMS_GERAL_D,
           soma_exata(i.STIPI) AS STIPI_GERAL_D,
           soma_exata(i.PIS_COFINS) AS PIS_COFINS_GERAL_D,
           soma_exata(i.DESCONTO) AS DESCONTO_GERAL_D,
           soma_exata(arredonda(i.DESPESAS_ACESSORIAS, i.MD)) AS DESPESAS_ACESSORIAS_GERAL_D,
           soma_exata(arredonda(i.VENDA_LIQUIDA_VENDA, i.PD)) AS TOTAL_VENDA_LIQUIDA_GERAL_D
    FROM (
        SELECT d.*,
               arredonda_quociente(produto_exato(d.MULTIPLICADOR, d.CUSTO_UNITARIO, d.MEDIDA_ITEM), d.DIVISOR, 4) AS CUSTO_TOTAL,
               CASE WHEN d.MEDIDA_ITEM = 0 THEN 0
                    WHEN d.VENDA_BRUTA = 0 THEN -d.FRETE
                    ELSE d.VENDA_BRUTA - d.FRETE - d.DEDUCOES_VENDA END AS VENDA_LIQUIDA_VENDA
        FROM (
            --@include item_barrier.sql
                   CASE WHEN b.UNIDADE <> 'KG' THEN b.QUANTIDADE ELSE b.PESO END AS MEDIDA_ITEM,
                   b.VENDA_BRUTA_TEMP + b.FRETE + b.STIPI - b.DESCONTO + b.DESPESAS_ACESSORIAS AS VENDA_BRUTA,
                   --@include returns_deductions.sql
            FROM (
                SELECT v.codigo_produto AS CODIGO_PRODUTO,
                       v.descricao_produto AS DESCRICAO_PRODUTO,
                       m.cifra AS CIFRA_CONVERSAO,
                       v.codigo_unidade_medida AS UNIDADE,
                       --@include item_currency_columns.sql
                       'D' AS TIPO_DEVOLUCAO,
                       'DEVOLUÇÃO' AS DESCRICAO_TIPO,
                       COALESCE(v.quantidade_devolvida, 0.0) AS QUANTIDADE,
                       COALESCE(v.peso_devolvido, 0.0) AS PESO,
                       --@include item_amounts.sql
                       -- A return's commission is rounded per item here; the listings sum it exact.
                       arredonda_quociente(produto_exato(m.multiplica, v.comissao), m.divide, m.cd) AS COMISSAO,
                       -- Rounded per item to the money decimals here, unlike the synthetic
                       -- returns listings and the line summaries.
                       arredonda_quociente(produto_exato(m.multiplica, COALESCE(v.desconto_item, 0)), m.divide, m.md) AS DESCONTO,
                       COALESCE(m.multiplica * v.custo / m.divide, 0) AS CUSTO,
                       -- The total cost's factors kept apart: it is their exact product over
                       -- the factor's divisor, rounded once (arredonda_quociente).
                       m.multiplica AS MULTIPLICADOR, COALESCE(v.custo, 0) AS CUSTO_UNITARIO, m.divide AS DIVISOR
                FROM itens_devolucao_bonificacao v
                JOIN almoxarifado a ON a.codigo_almoxarifado = :codigo_almoxarifado
                --@include currency_entries.sql
                CROSS JOIN config_vorda c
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
                       --@include item_currency_columns.sql
                       '99' AS TIPO_DEVOLUCAO,
                       v.descricao_categoria AS DESCRICAO_TIPO,
                       COALESCE(v.quantidade_unitaria, 0.0) AS QUANTIDADE,
                       COALESCE(v.quantidade_peso, 0.0) AS PESO,
                       --@include item_amounts.sql
                       0.0 AS COMISSAO,
                       -- Rounded per item to the money decimals here, unlike the synthetic
                       -- returns listings and the line summaries.
                       arredonda_quociente(produto_exato(m.multiplica, COALESCE(v.desconto_item, 0)), m.divide, m.md) AS DESCONTO,
                       COALESCE(m.multiplica * v.custo / m.divide, 0) AS CUSTO,
                       -- The total cost's factors kept apart: it is their exact product over
                       -- the factor's divisor, rounded once (arredonda_quociente).
                       m.multiplica AS MULTIPLICADOR, COALESCE(v.custo, 0) AS CUSTO_UNITARIO, m.divide AS DIVISOR
                FROM itens_devolucao_bonificacao v
                JOIN almoxarifado a ON a.codigo_almoxarifado = :codigo_almoxarifado
                --@include currency_entries.sql
                CROSS JOIN config_vorda c
                WHERE v.operacao_categoria = 'B'
                  -- A bonus item always needs an order and a customer.
                  AND ((:sequencial_pedido = 0 AND v.sequencial_pedido IS NOT NULL) OR v.sequencial_pedido = :sequencial_pedido)
                  AND ((:codigo_cliente = 0 AND v.codigo_cliente IS NOT NULL) OR v.codigo_cliente = :codigo_cliente)
                  --@include item_filters.sql
            ) b
        ) d
    ) i
) t
