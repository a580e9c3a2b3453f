-- Returns and bonus items for the synthetic report: the rows of the analytic
-- returns statement, with the period net computed per item with the full
-- sale deductions, and costs left absent where no average cost exists.
--
-- Levels: r reads the period's returns ('D') and bonus items ('B'), b converts
-- their commission and discount as this data set does, d adds the measure
-- and gross, i the total cost and net sale, g groups and totals.
-- FRETE_GERAL, DESPESAS_ACESSORIAS_GERAL and BONIFICACAO are there for the
-- layouts that print them beside the sales totals.
--
-- Each figure is rounded once, by its own rule.  On SQLite the amounts are
-- doubles: soma_exata keeps their sums exact and arredonda takes a value a
-- few units in the last place below a decimal half for the half, so both
-- engines round the decimal value.
SELECT /*+ RULE */
       g.CODIGO_PRODUTO, g.DESCRICAO_PRODUTO, g.UNIDADE, g.DESCRICAO_TIPO, g.CIFRA_CONVERSAO, g.CODIGO_PAIS_EMPRESA, g.MOEDA_NACIONAL, g.CODIGO_INDICE, g.MOTIVO_DEVOLUCAO_BO, g.NUMERO_TABELA,
       g.QUANTIDADE, g.PESO, g.FRETE, g.STIPI, g.PIS_COFINS, g.CUSTO_TOTAL, g.CUSTO, g.PESO_MEDIO, g.PRECO,
       g.VENDA_BRUTA, g.ICMS, g.DESPESAS_ACESSORIAS, g.COMISSAO, g.VENDA_LIQUIDA,
       arredonda(g.VENDA_LIQUIDA, 3) AS TOTAL_VENDA_LIQUIDA,
       --@include returns_listing_tail.sql
FROM (
    SELECT i.CODIGO_PRODUTO, i.DESCRICAO_PRODUTO, i.UNIDADE, i.DESCRICAO_TIPO, i.CIFRA_CONVERSAO, i.CODIGO_PAIS_EMPRESA, i.MOEDA_NACIONAL, i.CODIGO_INDICE, i.MOTIVO_DEVOLUCAO_BO, i.NUMERO_TABELA, i.MD,
           :p_data_inicial AS P_DATA_INICIAL, :p_data_final AS P_DATA_FINAL,
           --@include returns_row_sums.sql
           CASE WHEN COALESCE(soma_exata(i.COMISSAO), 0) = 0 THEN 0 ELSE arredonda(soma_exata(i.COMISSAO), i.CD) END AS COMISSAO,
           arredonda(soma_exata(soma_exata(i.VENDA_BRUTA)) OVER wt, i.MD) AS VENDA_BRUTA_GERAL,
           -- The net over all rows with the sale deductions, each item's rounded.
           arredonda(soma_exata(soma_exata(arredonda(arredonda(i.VENDA_LIQUIDA_VENDA, 3), i.MD))) OVER wt, 3) AS TOTAL_VENDA_LIQUIDA_GERAL,
           arredonda(soma_exata(soma_exata(i.CUSTO_TOTAL)) OVER wt, 3) AS CUSTO_TOTAL_GERAL
    FROM (
        SELECT d.*,
               arredonda_quociente(produto_exato(d.MULTIPLICADOR, d.CUSTO_UNITARIO, d.MEDIDA_ITEM), d.DIVISOR, 4) AS CUSTO_TOTAL,
               --@include returns_item_nets.sql
        FROM (
            --@include returns_exact_items.sql
        ) d
    ) i
    GROUP BY i.CODIGO_PRODUTO, i.DESCRICAO_PRODUTO, i.UNIDADE, i.DESCRICAO_TIPO, i.CIFRA_CONVERSAO, i.CODIGO_PAIS_EMPRESA, i.MOEDA_NACIONAL, i.CODIGO_INDICE, i.MOTIVO_DEVOLUCAO_BO, i.NUMERO_TABELA, i.TIPO_DEVOLUCAO, i.MD, i.CD, i.PD
    WINDOW wt AS ()
) g
ORDER BY g.DESCRICAO_TIPO NULLS LAST, g.MOTIVO_DEVOLUCAO_BO NULLS LAST, g.CODIGO_PRODUTO NULLS LAST, g.NUMERO_TABELA NULLS LAST, g.DESCRICAO_PRODUTO NULLS LAST, g.UNIDADE NULLS LAST, g.CODIGO_INDICE NULLS LAST
