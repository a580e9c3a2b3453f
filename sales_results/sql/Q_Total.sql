-- Period totals of returns and bonus items (suffix _D) and the period's sales
-- totals net of them (suffix _L), always one row.  The sales totals come in
-- as the eleven _V parameters, read from the analytic data set.
--
-- Each figure is rounded once, by its own rule.  On SQLite the amounts are
-- doubles: soma_exata keeps their sums exact and arredonda takes a value a
-- few units in the last place below a decimal half for the half, so both
-- engines round the decimal value; diferenca_exata keeps the differences of
-- cost totals, whose four places pass what a double holds past some 10^11.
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
    -- Aggregates without grouping: one row even when nothing came back.  A
    -- return's quantity is the units it gave back whatever its reason
    -- (QUANTIDADE_MEDIDA), where the listings show 0 for a weight break.
    SELECT soma_exata(arredonda(i.CUSTO_TOTAL, i.MD)) AS CUSTO_TOTAL_GERAL_D,
           soma_exata(i.QUANTIDADE_MEDIDA) AS QUANTIDADE_GERAL_D,
           soma_exata(i.PESO) AS PESO_GERAL_D,
           CASE WHEN soma_exata(i.PESO) = 0 OR soma_exata(i.QUANTIDADE_MEDIDA) = 0 THEN 0
                ELSE arredonda_quociente(soma_exata(i.PESO), soma_exata(i.QUANTIDADE_MEDIDA), 2) END AS PESO_MEDIO_D,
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
               -- A missing average cost counts as 0 here, as in Q_Devolucoes.
               arredonda_quociente(produto_exato(d.MULTIPLICADOR, COALESCE(d.CUSTO_UNITARIO, 0), d.MEDIDA_ITEM), d.DIVISOR, 4) AS CUSTO_TOTAL,
               --@include returns_item_nets.sql
        FROM (
            --@include item_barrier.sql
                   CASE WHEN b.UNIDADE <> 'KG' THEN b.QUANTIDADE_MEDIDA ELSE b.PESO END AS MEDIDA_ITEM,
                   -- The gross less the discount here; the listings' gross keeps it.
                   b.VENDA_BRUTA_TEMP + b.FRETE + b.STIPI - b.DESCONTO + b.DESPESAS_ACESSORIAS AS VENDA_BRUTA,
                   --@include returns_deductions.sql
            FROM (
                -- A return's commission and every discount rounded per item here, to the
                -- commission and money decimals; the listings convert them exact.
                SELECT r.*,
                       arredonda_quociente(produto_exato(r.MULTIPLICADOR, r.COMISSAO_ITEM), r.DIVISOR, r.CD) AS COMISSAO,
                       arredonda_quociente(produto_exato(r.MULTIPLICADOR, r.DESCONTO_ITEM), r.DIVISOR, r.MD) AS DESCONTO
                --@include returns_bonus_items.sql
            ) b
        ) d
    ) i
) t
