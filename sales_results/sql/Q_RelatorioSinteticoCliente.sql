-- Synthetic sales per customer and product: one row per customer, product
-- (and currency, unit and price table), with period totals and totals per
-- customer as window aggregates.  Items without a customer code are left out.
--
-- Levels as in the analytic statement: b reads and filters the items, d adds
-- the measure, gross and deductions, i the total cost and net sale, w groups
-- and works out each scope's sums (each once), g derives the scopes' totals
-- from them, the outer select derives margins, percentages and headers.
--
-- Each figure is rounded once, by its own rule.  On SQLite the amounts are
-- doubles: soma_exata keeps their sums exact and arredonda takes a value a
-- few units in the last place below a decimal half for the half, so both
-- engines round the decimal value.
-- A margin subtracts a cost with 4 decimals from a net with 2: the exact
-- difference has 4 decimals, and on SQLite the two doubles carry the noise
-- of their own, larger magnitudes into it, so it is first rounded to the 4
-- decimals it has, which changes no decimal value.
SELECT /*+ RULE */
       g.DESCRICAO_CLIENTE, g.P_DATA_INICIAL, g.P_DATA_FINAL, g.CODIGO_PRODUTO, g.DESCRICAO_PRODUTO,
       g.CIFRA_CONVERSAO, g.UNIDADE, g.CODIGO_PAIS_EMPRESA, g.MOEDA_NACIONAL, g.CODIGO_INDICE, g.NUMERO_TABELA,
       g.QUANTIDADE, g.PESO, g.CUSTO_TOTAL, g.FRETE, g.STIPI, g.PIS_COFINS, g.DESCONTO,
       g.VENDA_BRUTA, g.ICMS, g.DESPESAS_ACESSORIAS,
       g.CUSTO, g.PESO_MEDIO, g.PRECO, g.VENDA_LIQUIDA, g.COMISSAO, g.PRAZO_MEDIO,
       g.QUANTIDADE_GERAL, g.QUANTIDADE_CLIENTE, g.PESO_GERAL, g.PESO_CLIENTE,
       g.FRETE_GERAL, g.FRETE_CLIENTE, g.ICMS_GERAL, g.ICMS_CLIENTE, g.STIPI_GERAL, g.STIPI_CLIENTE,
       g.PIS_COFINS_GERAL, g.PIS_COFINS_CLIENTE, g.DESCONTO_GERAL, g.DESCONTO_CLIENTE,
       g.DESPESAS_ACESSORIAS_GERAL, g.DESPESAS_ACESSORIAS_CLIENTE, g.CUSTO_TOTAL_GERAL, g.CUSTO_TOTAL_CLIENTE,
       g.VENDA_BRUTA_GERAL, g.VENDA_BRUTA_CLIENTE, g.COMISSAO_GERAL, g.COMISSAO_CLIENTE,
       g.PESO_MEDIO_GERAL, g.PESO_MEDIO_CLIENTE, g.PRECO_GERAL, g.PRECO_CLIENTE,
       g.PRAZO_MEDIO_GERAL, g.PRAZO_MEDIO_GERAL_CLIENTE,
       --@include sales_header_captions.sql
       arredonda(arredonda(g.VENDA_LIQUIDA, 3), g.MD) AS TOTAL_VENDA_LIQUIDA,
       arredonda(arredonda(g.VL_GERAL, 3), g.MD) AS TOTAL_VENDA_LIQUIDA_GERAL,
       arredonda(arredonda(g.VL_CLIENTE, 3), g.MD) AS TOTAL_VENDA_LIQUIDA_CLIENTE,
       arredonda(arredonda(diferenca_exata(g.VL2_GERAL, g.CUSTO_TOTAL_GERAL), 4), g.MD) AS APURACAO_GERAL,
       arredonda(arredonda(diferenca_exata(g.VL2_CLIENTE, g.CUSTO_TOTAL_CLIENTE), 4), g.MD) AS APURACAO_CLIENTE,
       arredonda(arredonda(diferenca_exata(arredonda(g.VENDA_LIQUIDA, 2), g.CUSTO_TOTAL), 4), g.MD) AS APURACAO,
       -- Unit costs of a scope are its total cost over its measure: a sum of
       -- the rows' unit costs is no unit cost at all.
       CASE WHEN g.MEDIDA_GERAL = 0 THEN 0 ELSE g.CUSTO_TOTAL_GERAL / g.MEDIDA_GERAL END AS CUSTO_GERAL,
       CASE WHEN g.MEDIDA_CLIENTE = 0 THEN 0 ELSE g.CUSTO_TOTAL_CLIENTE / g.MEDIDA_CLIENTE END AS CUSTO_CLIENTE,
       CASE WHEN g.VENDA_BRUTA_GERAL = 0 THEN 0
            ELSE (g.VL2_GERAL - g.CUSTO_TOTAL_GERAL) / g.VENDA_BRUTA_GERAL * 100 END AS PERC_MARGEM,
       CASE WHEN g.VENDA_BRUTA_CLIENTE = 0 THEN 0
            ELSE (g.VL2_CLIENTE - g.CUSTO_TOTAL_CLIENTE) / g.VENDA_BRUTA_CLIENTE * 100 END AS PERC_MARGEM_CLIENTE,
       CASE WHEN g.VENDA_BRUTA_GERAL = 0 THEN 0
            ELSE arredonda(arredonda(diferenca_exata(g.VL2_GERAL, g.CUSTO_TOTAL_GERAL), 4), g.MD) / g.VENDA_BRUTA_GERAL * 100 END AS PERC_LIQUIDO_GERAL,
       CASE WHEN g.VENDA_BRUTA_CLIENTE = 0 THEN 0
            ELSE arredonda(arredonda(diferenca_exata(g.VL2_CLIENTE, g.CUSTO_TOTAL_CLIENTE), 4), g.MD) / g.VENDA_BRUTA_CLIENTE * 100 END AS PERC_LIQUIDO_CLIENTE,
       CASE WHEN g.CUSTO_TOTAL = 0 OR g.CUSTO_TOTAL_GERAL = 0 THEN 0
            ELSE (g.VENDA_BRUTA_GERAL - g.CUSTO_TOTAL_GERAL) / g.CUSTO_TOTAL_GERAL * 100 END AS PORCENTAGEM_CUSTO,
       CASE WHEN g.CUSTO_TOTAL_CLIENTE = 0 THEN 0
            ELSE (g.VENDA_BRUTA_CLIENTE - g.CUSTO_TOTAL_CLIENTE) / g.CUSTO_TOTAL_CLIENTE * 100 END AS PORCENTAGEM_CUSTO_CLIENTE,
       -- Both shares divide by the period's gross, the customer's too.
       CASE WHEN g.MEDIDA = 0 OR g.VENDA_BRUTA_GERAL = 0 THEN 0
            ELSE g.VL2_GERAL / g.VENDA_BRUTA_GERAL * 100 END AS PERC_LIQUIDA,
       CASE WHEN g.MEDIDA = 0 OR g.VENDA_BRUTA_GERAL = 0 THEN 0
            ELSE g.VL2_CLIENTE / g.VENDA_BRUTA_GERAL * 100 END AS PERC_LIQUIDA_CLIENTE,
       CASE WHEN g.MEDIDA = 0 OR g.VENDA_BRUTA = 0 THEN 0
            ELSE arredonda(arredonda(diferenca_exata(g.VENDA_LIQUIDA, g.CUSTO_TOTAL), 4), 2) / g.VENDA_BRUTA * 100 END AS PERC_LIQUIDO_ITEM
FROM (
    -- The period's (and scope's) totals on the row, worked out from the sums
    -- in w.
    SELECT w.*,
           --@include sales_period_totals.sql
           arredonda(w.COMISSAO3_GERAL, w.CD) AS COMISSAO_GERAL,
           -- Customer totals: the period totals' figures over the customer's rows.
           arredonda(w.SOMA_VENDA_BRUTA_CLIENTE, w.MD) AS VENDA_BRUTA_CLIENTE,
           arredonda(w.COMISSAO3_CLIENTE, w.CD) AS COMISSAO_CLIENTE,
           CASE WHEN w.QUANTIDADE_CLIENTE = 0 THEN 0
                ELSE arredonda_quociente(w.PESO_CLIENTE, w.QUANTIDADE_CLIENTE, 2) END AS PESO_MEDIO_CLIENTE,
           CASE WHEN w.UNIDADE <> 'KG' AND w.QUANTIDADE_CLIENTE <> 0
                  THEN arredonda_quociente(w.SOMA_VENDA_BRUTA_CLIENTE, w.QUANTIDADE_CLIENTE, w.PD)
                WHEN (w.UNIDADE = 'KG' OR w.UNIDADE IS NULL) AND w.PESO_CLIENTE <> 0
                  THEN arredonda_quociente(w.SOMA_VENDA_BRUTA_CLIENTE, w.PESO_CLIENTE, w.PD)
                ELSE 0 END AS PRECO_CLIENTE,
           arredonda(w.SOMA_PRAZO_CLIENTE * 1.0 / NULLIF(w.PRAZOS_CLIENTE, 0), 0) AS PRAZO_MEDIO_GERAL_CLIENTE,
           CASE WHEN w.UNIDADE <> 'KG' THEN w.QUANTIDADE_CLIENTE ELSE w.PESO_CLIENTE END AS MEDIDA_CLIENTE
    FROM (
        SELECT i.DESCRICAO_CLIENTE, i.CODIGO_PRODUTO, i.DESCRICAO_PRODUTO, i.CIFRA_CONVERSAO, i.UNIDADE,
               :p_data_inicial AS P_DATA_INICIAL, :p_data_final AS P_DATA_FINAL,
               i.CODIGO_PAIS_EMPRESA, i.MOEDA_NACIONAL, i.CODIGO_INDICE, i.NUMERO_TABELA, i.MD, i.CD, i.PD,
               --@include sales_row_sums.sql
               -- The row's commission is rounded to its decimals straight from the sum.
               CASE WHEN soma_exata(i.COMISSAO) = 0 THEN 0 ELSE arredonda(soma_exata(i.COMISSAO), i.CD) END AS COMISSAO,
               arredonda(soma_exata(soma_exata(i.PRAZO)) OVER wp * 1.0 / NULLIF(SUM(COUNT(i.PRAZO)) OVER wp, 0), 0) AS PRAZO_MEDIO,
               --@include sales_period_sums.sql
               soma_exata(arredonda(arredonda(soma_exata(i.VENDA_LIQUIDA), 3), i.MD)) OVER wt AS VL_GERAL,
               -- The customer's sums (window wc).
               soma_exata(soma_exata(i.QUANTIDADE)) OVER wc AS QUANTIDADE_CLIENTE,
               soma_exata(soma_exata(i.PESO)) OVER wc AS PESO_CLIENTE,
               soma_exata(soma_exata(i.FRETE)) OVER wc AS FRETE_CLIENTE,
               soma_exata(soma_exata(i.ICMS)) OVER wc AS ICMS_CLIENTE,
               soma_exata(soma_exata(i.STIPI)) OVER wc AS STIPI_CLIENTE,
               soma_exata(soma_exata(i.PIS_COFINS)) OVER wc AS PIS_COFINS_CLIENTE,
               soma_exata(soma_exata(i.DESCONTO)) OVER wc AS DESCONTO_CLIENTE,
               soma_exata(soma_exata(i.DESPESAS_ACESSORIAS)) OVER wc AS DESPESAS_ACESSORIAS_CLIENTE,
               soma_exata(soma_exata(i.CUSTO_TOTAL)) OVER wc AS CUSTO_TOTAL_CLIENTE,
               soma_exata(soma_exata(i.VENDA_BRUTA)) OVER wc AS SOMA_VENDA_BRUTA_CLIENTE,
               soma_exata(soma_exata(i.PRAZO)) OVER wc AS SOMA_PRAZO_CLIENTE,
               SUM(COUNT(i.PRAZO)) OVER wc AS PRAZOS_CLIENTE,
               soma_exata(arredonda(soma_exata(i.COMISSAO), 3)) OVER wc AS COMISSAO3_CLIENTE,
               soma_exata(arredonda(arredonda(soma_exata(i.VENDA_LIQUIDA), 3), i.MD)) OVER wc AS VL_CLIENTE,
               soma_exata(arredonda(arredonda(arredonda(soma_exata(i.VENDA_LIQUIDA), 3), i.MD), 2)) OVER wc AS VL2_CLIENTE
        FROM (
            --@include synthetic_sales_items.sql
        ) i
        GROUP BY i.DESCRICAO_CLIENTE, i.CODIGO_PRODUTO, i.DESCRICAO_PRODUTO, i.CIFRA_CONVERSAO, i.UNIDADE,
                 i.CODIGO_PAIS_EMPRESA, i.MOEDA_NACIONAL, i.CODIGO_INDICE, i.NUMERO_TABELA, i.MD, i.CD, i.PD
        WINDOW wt AS (),
               wc AS (PARTITION BY i.DESCRICAO_CLIENTE),
               wp AS (PARTITION BY i.DESCRICAO_CLIENTE, i.CODIGO_PRODUTO, i.DESCRICAO_PRODUTO, i.UNIDADE)
    ) w
) g
ORDER BY g.DESCRICAO_CLIENTE NULLS LAST, g.CODIGO_PRODUTO NULLS LAST, g.NUMERO_TABELA NULLS LAST, g.DESCRICAO_PRODUTO NULLS LAST, g.UNIDADE NULLS LAST, g.CODIGO_INDICE NULLS LAST
