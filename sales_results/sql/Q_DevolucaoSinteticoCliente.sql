-- Returns and bonus items for the synthetic report per customer: one row per
-- kind, reason, customer, product, currency and price table; all totals are
-- over the period.
--
-- Levels: b reads the period's returns ('D') and bonus items ('B'), d adds the
-- measure and gross, i the total cost and net sale, g groups and totals.
-- FRETE_GERAL, DESPESAS_ACESSORIAS_GERAL and BONIFICACAO are there for the
-- layouts that print them beside the sales totals.
--
-- Each figure is rounded once, by its own rule.  On SQLite the amounts are
-- doubles: soma_exata keeps their sums exact and arredonda takes a value a
-- few units in the last place below a decimal half for the half, so both
-- engines round the decimal value.
--@include returns_items.sql
SELECT /*+ RULE */
       g.DESCRICAO_CLIENTE, g.CODIGO_PRODUTO, g.DESCRICAO_PRODUTO, g.UNIDADE, g.DESCRICAO_TIPO, g.CIFRA_CONVERSAO, g.CODIGO_PAIS_EMPRESA, g.MOEDA_NACIONAL, g.CODIGO_INDICE, g.MOTIVO_DEVOLUCAO_BO, g.NUMERO_TABELA,
       g.QUANTIDADE, g.PESO, g.FRETE, g.STIPI, g.PIS_COFINS, g.CUSTO_TOTAL, g.CUSTO, g.PESO_MEDIO, g.PRECO,
       g.VENDA_BRUTA, g.ICMS, g.DESPESAS_ACESSORIAS, g.COMISSAO, g.VENDA_LIQUIDA,
       arredonda(arredonda(g.VENDA_LIQUIDA, 3), g.MD) AS TOTAL_VENDA_LIQUIDA,
       g.QUANTIDADE_GERAL, g.PESO_GERAL, g.PESO_MEDIO_GERAL, g.VENDA_BRUTA_GERAL, g.COMISSAO_GERAL,
       g.ICMS_GERAL, g.STIPI_GERAL, g.PIS_COFINS_GERAL, g.FRETE_GERAL, g.DESPESAS_ACESSORIAS_GERAL,
       g.TOTAL_VENDA_LIQUIDA_GERAL, g.CUSTO_TOTAL_GERAL,
       0 AS BONIFICACAO,
       TRIM(usuario()) AS USUARIO,
       CASE WHEN :p_codigo_representante = 0 THEN '<Todos>'
            ELSE CAST(:p_codigo_representante AS VARCHAR(20)) END AS P_CODIGO_REPRESENTANTE,
       CASE WHEN :codigo_cliente = 0 THEN '<Todos>'
            ELSE (SELECT MAX(cl.razao_social) FROM cliente cl WHERE cl.codigo_cliente = :codigo_cliente) END AS P_CODIGO_CLIENTE,
       --@include filter_captions.sql
       g.P_DATA_INICIAL, g.P_DATA_FINAL
FROM (
    SELECT i.DESCRICAO_CLIENTE, i.CODIGO_PRODUTO, i.DESCRICAO_PRODUTO, i.UNIDADE, i.DESCRICAO_TIPO, i.CIFRA_CONVERSAO, i.CODIGO_PAIS_EMPRESA, i.MOEDA_NACIONAL, i.CODIGO_INDICE, i.MOTIVO_DEVOLUCAO_BO, i.NUMERO_TABELA, i.MD,
           :p_data_inicial AS P_DATA_INICIAL, :p_data_final AS P_DATA_FINAL,
           soma_exata(i.QUANTIDADE) AS QUANTIDADE,
           soma_exata(i.PESO) AS PESO,
           soma_exata(i.FRETE) AS FRETE,
           soma_exata(i.STIPI) AS STIPI,
           soma_exata(i.PIS_COFINS) AS PIS_COFINS,
           soma_exata(i.CUSTO_TOTAL) AS CUSTO_TOTAL,
           CASE WHEN soma_exata(i.CUSTO_TOTAL) = 0 THEN 0
                WHEN i.UNIDADE <> 'KG' AND soma_exata(i.QUANTIDADE) <> 0 THEN arredonda_quociente(soma_exata(i.CUSTO_TOTAL), soma_exata(i.QUANTIDADE), 4)
                WHEN (i.UNIDADE = 'KG' OR i.UNIDADE IS NULL) AND soma_exata(i.PESO) <> 0 THEN arredonda_quociente(soma_exata(i.CUSTO_TOTAL), soma_exata(i.PESO), 4)
                ELSE 0 END AS CUSTO,
           CASE WHEN soma_exata(i.PESO) = 0 OR soma_exata(i.QUANTIDADE) = 0 THEN 0
                ELSE arredonda_quociente(soma_exata(i.PESO), soma_exata(i.QUANTIDADE), 2) END AS PESO_MEDIO,
           CASE WHEN soma_exata(i.VENDA_BRUTA) = 0 THEN 0
                WHEN i.UNIDADE <> 'KG' AND soma_exata(i.QUANTIDADE) <> 0
                  THEN arredonda_quociente(soma_exata(i.VENDA_BRUTA), soma_exata(i.QUANTIDADE), i.PD)
                WHEN (i.UNIDADE = 'KG' OR i.UNIDADE IS NULL) AND soma_exata(i.PESO) <> 0
                  THEN arredonda_quociente(soma_exata(i.VENDA_BRUTA), soma_exata(i.PESO), i.PD)
                ELSE 0 END AS PRECO,
           arredonda(soma_exata(i.VENDA_BRUTA), i.MD) AS VENDA_BRUTA,
           arredonda(soma_exata(i.ICMS), i.MD) AS ICMS,
           arredonda(soma_exata(i.DESPESAS_ACESSORIAS), i.MD) AS DESPESAS_ACESSORIAS,
           CASE WHEN COALESCE(soma_exata(i.COMISSAO), 0) = 0 THEN 0 ELSE arredonda(soma_exata(i.COMISSAO), 3) END AS COMISSAO,
           arredonda(arredonda(soma_exata(i.VENDA_LIQUIDA), 3), i.MD) AS VENDA_LIQUIDA,
           arredonda(soma_exata(soma_exata(i.QUANTIDADE)) OVER wt, 3) AS QUANTIDADE_GERAL,
           arredonda(soma_exata(soma_exata(i.PESO)) OVER wt, 3) AS PESO_GERAL,
           arredonda(AVG(CASE WHEN soma_exata(i.PESO) = 0 OR soma_exata(i.QUANTIDADE) = 0 THEN 0
                              ELSE arredonda_quociente(soma_exata(i.PESO), soma_exata(i.QUANTIDADE), 2) END) OVER wt, 3) AS PESO_MEDIO_GERAL,
           arredonda(soma_exata(soma_exata(i.VENDA_BRUTA)) OVER wt, i.MD) AS VENDA_BRUTA_GERAL,
           arredonda(soma_exata(arredonda(soma_exata(i.COMISSAO), 3)) OVER wt, i.CD) AS COMISSAO_GERAL,
           soma_exata(soma_exata(i.ICMS)) OVER wt AS ICMS_GERAL,
           soma_exata(soma_exata(i.STIPI)) OVER wt AS STIPI_GERAL,
           soma_exata(soma_exata(i.PIS_COFINS)) OVER wt AS PIS_COFINS_GERAL,
           soma_exata(soma_exata(i.FRETE)) OVER wt AS FRETE_GERAL,
           soma_exata(soma_exata(i.DESPESAS_ACESSORIAS)) OVER wt AS DESPESAS_ACESSORIAS_GERAL,
           arredonda(arredonda(soma_exata(arredonda(arredonda(soma_exata(i.VENDA_LIQUIDA), 3), i.MD)) OVER wt, 3), i.MD) AS TOTAL_VENDA_LIQUIDA_GERAL,
           arredonda(soma_exata(soma_exata(i.CUSTO_TOTAL)) OVER wt, 3) AS CUSTO_TOTAL_GERAL
    FROM (
        SELECT d.*,
               arredonda_quociente(produto_exato(d.MULTIPLICADOR, d.CUSTO_UNITARIO, d.MEDIDA_ITEM), d.DIVISOR, 4) AS CUSTO_TOTAL,
               --@include item_net.sql
        FROM (
            --@include item_barrier.sql
                   -- A weight-break return shows a quantity of 0, but the units it gave
                   -- back still measure its value: with the shown 0 its net and cost
                   -- would drop out while its gross and taxes count.
                   CASE WHEN b.UNIDADE <> 'KG' THEN b.QUANTIDADE_MEDIDA ELSE b.PESO END AS MEDIDA_ITEM,
                   b.VENDA_BRUTA_TEMP + b.FRETE + b.STIPI + b.DESPESAS_ACESSORIAS AS VENDA_BRUTA,
                   --@include returns_deductions.sql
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
                       m.multiplica * v.comissao / m.divide AS COMISSAO,
                       -- The discount exact, not rounded per item as in the analytic and
                       -- synthetic sales and in Q_Devolucoes.
                       m.multiplica * COALESCE(v.desconto_item, 0) / m.divide AS DESCONTO,
                       m.multiplica * v.custo / m.divide AS CUSTO,
                       -- The total cost's factors kept apart: it is their exact product over
                       -- the factor's divisor, rounded once (arredonda_quociente).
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
                       0.0 AS COMISSAO,
                       -- The discount exact, not rounded per item as in the analytic and
                       -- synthetic sales and in Q_Devolucoes.
                       m.multiplica * COALESCE(v.desconto_item, 0) / m.divide AS DESCONTO,
                       m.multiplica * v.custo / m.divide AS CUSTO,
                       -- The total cost's factors kept apart: it is their exact product over
                       -- the factor's divisor, rounded once (arredonda_quociente).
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
            ) b
        ) d
    ) i
    GROUP BY i.DESCRICAO_CLIENTE, i.CODIGO_PRODUTO, i.DESCRICAO_PRODUTO, i.UNIDADE, i.DESCRICAO_TIPO, i.CIFRA_CONVERSAO, i.CODIGO_PAIS_EMPRESA, i.MOEDA_NACIONAL, i.CODIGO_INDICE, i.MOTIVO_DEVOLUCAO_BO, i.NUMERO_TABELA, i.TIPO_DEVOLUCAO, i.MD, i.CD, i.PD
    WINDOW wt AS ()
) g
ORDER BY g.DESCRICAO_TIPO NULLS LAST, g.MOTIVO_DEVOLUCAO_BO NULLS LAST, g.DESCRICAO_CLIENTE NULLS LAST, g.CODIGO_PRODUTO NULLS LAST, g.NUMERO_TABELA NULLS LAST, g.DESCRICAO_PRODUTO NULLS LAST, g.UNIDADE NULLS LAST, g.CODIGO_INDICE NULLS LAST
