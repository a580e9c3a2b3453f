-- Synthetic sales per product: one row per product (and currency, unit and,
-- with the price-table option, price table) with the period totals as
-- window aggregates.  Items without a customer code are left out.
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
       g.P_DATA_INICIAL, g.P_DATA_FINAL, g.CODIGO_PRODUTO, g.DESCRICAO_PRODUTO, g.CIFRA_CONVERSAO,
       g.UNIDADE, g.CODIGO_PAIS_EMPRESA, g.MOEDA_NACIONAL, g.CODIGO_INDICE, g.NUMERO_TABELA,
       g.QUANTIDADE, g.PESO, g.CUSTO_TOTAL, g.FRETE, g.STIPI, g.PIS_COFINS, g.DESCONTO,
       g.VENDA_BRUTA, g.ICMS, g.DESPESAS_ACESSORIAS,
       g.CUSTO, g.PESO_MEDIO, g.PRECO, g.VENDA_LIQUIDA, g.COMISSAO,
       g.QUANTIDADE_GERAL, g.PESO_GERAL, g.FRETE_GERAL, g.ICMS_GERAL, g.STIPI_GERAL, g.PIS_COFINS_GERAL,
       g.DESCONTO_GERAL, g.DESPESAS_ACESSORIAS_GERAL AS DESP_ACESSORIAS_GERAL, g.VENDA_BRUTA_GERAL, g.COMISSAO_GERAL,
       g.PESO_MEDIO_GERAL, g.PRECO_GERAL, g.PRAZO_MEDIO, g.PRAZO_MEDIO_GERAL,
       --@include sales_header_captions.sql
       arredonda(arredonda(g.VENDA_LIQUIDA, 3), g.MD) AS TOTAL_VENDA_LIQUIDA,
       -- The period net sums the items' nets rounded one by one.
       arredonda(arredonda(g.VL3_GERAL, 3), g.MD) AS TOTAL_VENDA_LIQUIDA_GERAL,
       g.CUSTO_TOTAL_GERAL,
       CASE WHEN g.MEDIDA_GERAL = 0 THEN 0 ELSE g.CUSTO_TOTAL_GERAL / g.MEDIDA_GERAL END AS CUSTO_GERAL,
       CASE WHEN g.CUSTO_TOTAL = 0 OR g.CUSTO_TOTAL_GERAL = 0 THEN 0
            ELSE (g.VENDA_BRUTA_GERAL - g.CUSTO_TOTAL_GERAL) / g.CUSTO_TOTAL_GERAL * 100 END AS PORCENTAGEM_CUSTO,
       CASE WHEN g.MEDIDA = 0 OR g.VENDA_BRUTA_GERAL = 0 THEN 0
            ELSE g.VL2_GERAL / g.VENDA_BRUTA_GERAL * 100 END AS PERC_LIQUIDA,
       arredonda(arredonda(diferenca_exata(arredonda(g.VENDA_LIQUIDA, 2), g.CUSTO_TOTAL), 4), g.MD) AS APURACAO,
       arredonda(arredonda(diferenca_exata(g.VL2_GERAL, g.CUSTO_TOTAL_GERAL), 4), g.MD) AS APURACAO_GERAL,
       CASE WHEN g.VENDA_BRUTA_GERAL = 0 THEN 0
            ELSE (g.VL2_GERAL - g.CUSTO_TOTAL_GERAL) / g.VENDA_BRUTA_GERAL * 100 END AS PERC_MARGEM,
       CASE WHEN g.MEDIDA = 0 OR g.VENDA_BRUTA = 0 THEN 0
            ELSE arredonda(arredonda(diferenca_exata(g.VENDA_LIQUIDA, g.CUSTO_TOTAL), 4), 2) / g.VENDA_BRUTA * 100 END AS PERC_LIQUIDO_ITEM,
       CASE WHEN g.VENDA_BRUTA_GERAL = 0 THEN 0
            ELSE arredonda(arredonda(diferenca_exata(g.VL2_GERAL, g.CUSTO_TOTAL_GERAL), 4), g.MD) / g.VENDA_BRUTA_GERAL * 100 END AS PERC_APURACAO_GERAL
FROM (
    -- The period's (and scope's) totals on the row, worked out from the sums
    -- in w.
    SELECT w.*,
           --@include sales_period_totals.sql
           arredonda(w.COMISSAO3_GERAL, w.CD) AS COMISSAO_GERAL
    FROM (
        SELECT i.CODIGO_PRODUTO, i.DESCRICAO_PRODUTO, i.CIFRA_CONVERSAO, i.UNIDADE,
               :p_data_inicial AS P_DATA_INICIAL, :p_data_final AS P_DATA_FINAL,
               i.CODIGO_PAIS_EMPRESA, i.MOEDA_NACIONAL, i.CODIGO_INDICE, i.NUMERO_TABELA, i.MD, i.CD, i.PD,
               --@include sales_row_sums.sql
               -- The row's commission is rounded to its decimals straight from the sum.
               CASE WHEN soma_exata(i.COMISSAO) = 0 THEN 0 ELSE arredonda(soma_exata(i.COMISSAO), i.CD) END AS COMISSAO,
               --@include sales_period_sums.sql
               arredonda(soma_exata(soma_exata(i.PRAZO)) OVER wp * 1.0 / NULLIF(SUM(COUNT(i.PRAZO)) OVER wp, 0), 0) AS PRAZO_MEDIO,
               -- The period net sums the items' nets rounded one by one, where the other
               -- sales statements sum the rows' rounded nets.
               soma_exata(soma_exata(arredonda(arredonda(i.VENDA_LIQUIDA, 3), i.MD))) OVER wt AS VL3_GERAL
        FROM (
            --@include synthetic_sales_items.sql
        ) i
        GROUP BY i.CODIGO_PRODUTO, i.DESCRICAO_PRODUTO, i.CIFRA_CONVERSAO, i.UNIDADE,
                 i.CODIGO_PAIS_EMPRESA, i.MOEDA_NACIONAL, i.CODIGO_INDICE, i.NUMERO_TABELA, i.MD, i.CD, i.PD
        WINDOW wt AS (),
               wp AS (PARTITION BY i.CODIGO_PRODUTO, i.DESCRICAO_PRODUTO, i.UNIDADE)
    ) w
) g
ORDER BY g.CODIGO_PRODUTO NULLS LAST, g.NUMERO_TABELA NULLS LAST, g.DESCRICAO_PRODUTO NULLS LAST, g.UNIDADE NULLS LAST, g.CODIGO_INDICE NULLS LAST
