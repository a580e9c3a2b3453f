-- Analytic sales: one row per billing day, agent, product, customer and
-- invoice (and currency and price table), with the agent-in-day, day and
-- period totals as window aggregates over the grouped rows.
--
-- Levels: b reads and filters the invoiced items; d adds the per-item
-- measure, gross and deductions; i adds the total cost and net sale; w groups
-- them and works out each scope's sums as window aggregates, each sum once; g
-- derives the scopes' totals from those sums; the outer select derives the
-- percentages, margins and header texts from g.  MD, CD and PD are the
-- money, commission and price decimals of the row.  The agent window lists
-- the agent's name before its code so that all windows and the final order
-- share one sort.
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
       g.EMPRESA, g.DATA_FATURAMENTO, g.CODIGO_REPRESENTANTE, g.NOME_REPRESENTANTE,
       g.CODIGO_PRODUTO, g.DESCRICAO_PRODUTO, g.CIFRA_CONVERSAO, g.UNIDADE,
       g.P_DATA_INICIAL, g.P_DATA_FINAL, g.DESCRICAO_CLIENTE,
       g.NUMERO_NOTA_FISCAL, g.SERIE_NOTA_FISCAL, g.CODIGO_PAIS_EMPRESA, g.MOEDA_NACIONAL,
       g.CODIGO_INDICE, g.NUMERO_TABELA,
       g.QUANTIDADE, g.QUANTIDADE_GERAL_AGENTE, g.QUANTIDADE_GERAL_DATA, g.QUANTIDADE_GERAL,
       g.PESO, g.PESO_GERAL_AGENTE, g.PESO_GERAL_DATA, g.PESO_GERAL,
       g.FRETE, g.FRETE_GERAL_AGENTE, g.FRETE_GERAL_DATA, g.FRETE_GERAL,
       g.ICMS, g.ICMS_GERAL_AGENTE, g.ICMS_GERAL_DATA, g.ICMS_GERAL,
       g.STIPI, g.STIPI_GERAL_AGENTE, g.STIPI_GERAL_DATA, g.STIPI_GERAL,
       g.PIS_COFINS, g.PIS_COFINS_GERAL_AGENTE, g.PIS_COFINS_GERAL_DATA, g.PIS_COFINS_GERAL,
       g.DESCONTO, g.DESCONTO_GERAL_AGENTE, g.DESCONTO_GERAL_DATA, g.DESCONTO_GERAL,
       g.DESPESAS_ACESSORIAS, g.DESP_ACESSORIAS_GERAL_AGENTE, g.DESP_ACESSORIAS_GERAL_DATA,
       g.DESPESAS_ACESSORIAS_GERAL,
       g.CUSTO_TOTAL, g.CUSTO_TOTAL_GERAL_AGENTE, g.CUSTO_TOTAL_GERAL_DATA, g.CUSTO_TOTAL_GERAL,
       g.VENDA_BRUTA, g.VENDA_BRUTA_GERAL_AGENTE, g.VENDA_BRUTA_GERAL_DATA, g.VENDA_BRUTA_GERAL,
       g.CUSTO, g.PESO_MEDIO, g.PESO_MEDIO_GERAL_AGENTE, g.PESO_MEDIO_GERAL_DATA, g.PESO_MEDIO_GERAL,
       g.PRECO, g.PRECO_GERAL_AGENTE, g.PRECO_GERAL_DATA, g.PRECO_GERAL,
       g.COMISSAO, g.COMISSAO_GERAL_AGENTE, g.COMISSAO_GERAL_DATA, g.COMISSAO_GERAL,
       g.VENDA_LIQUIDA,
       g.PRAZO_MEDIO, g.PRAZO_MEDIO_GERAL_AGENTE, g.PRAZO_MEDIO_GERAL_DATA, g.PRAZO_MEDIO_GERAL,
       TRIM(usuario()) AS USUARIO,
       CASE WHEN :p_codigo_representante = 0 THEN '<Todos>'
            ELSE CAST(:p_codigo_representante AS VARCHAR(20)) END AS P_CODIGO_REPRESENTANTE,
       CASE WHEN :codigo_cliente = 0 THEN '<Todos>' ELSE g.DESCRICAO_CLIENTE END AS P_CODIGO_CLIENTE,
       --@include filter_captions.sql
       arredonda(arredonda(g.VL, 3), g.MD) AS TOTAL_VENDA_LIQUIDA,
       arredonda(g.VL_AGENTE, g.MD) AS VENDA_LIQUIDA_AGENTE,
       arredonda(arredonda(g.VL_DATA, 3), g.MD) AS TOTAL_VENDA_LIQUIDA_DATA,
       arredonda(arredonda(g.VL_GERAL, 3), g.MD) AS TOTAL_VENDA_LIQUIDA_GERAL,
       CASE WHEN g.VENDA_BRUTA_GERAL_AGENTE = 0 THEN 0
            ELSE arredonda(g.VL_AGENTE, 2) / g.VENDA_BRUTA_GERAL_AGENTE * 100 END AS PERC_TOTAL_VENDA_LIQ_AGENTE,
       -- Unit costs of a scope are its total cost over its measure: a sum of
       -- the rows' unit costs is no unit cost at all.
       CASE WHEN g.MEDIDA_AGENTE = 0 THEN 0
            ELSE g.CUSTO_TOTAL_GERAL_AGENTE / g.MEDIDA_AGENTE END AS CUSTO_GERAL_AGENTE,
       CASE WHEN g.MEDIDA_DATA = 0 THEN 0
            ELSE g.CUSTO_TOTAL_GERAL_DATA / g.MEDIDA_DATA END AS CUSTO_GERAL_DATA,
       CASE WHEN g.MEDIDA_GERAL = 0 THEN 0
            ELSE g.CUSTO_TOTAL_GERAL / g.MEDIDA_GERAL END AS CUSTO_GERAL,
       CASE WHEN g.CUSTO_TOTAL = 0 THEN 0
            ELSE (g.VENDA_BRUTA_GERAL_AGENTE - g.CUSTO_TOTAL_GERAL_AGENTE)
                 / CASE WHEN g.CUSTO_TOTAL_GERAL_AGENTE = 0 THEN 1 ELSE g.CUSTO_TOTAL_GERAL_AGENTE END
                 * 100 END AS PORCENTAGEM_CUSTO_AGENTE,
       CASE WHEN g.CUSTO_TOTAL = 0 OR g.CUSTO_TOTAL_GERAL = 0 THEN 0
            ELSE (g.VENDA_BRUTA_GERAL - g.CUSTO_TOTAL_GERAL) / g.CUSTO_TOTAL_GERAL * 100 END AS PORCENTAGEM_CUSTO,
       CASE WHEN g.MEDIDA = 0 OR g.VENDA_BRUTA_GERAL = 0 THEN 0
            ELSE g.VL2_GERAL / g.VENDA_BRUTA_GERAL * 100 END AS PERC_LIQUIDA,
       arredonda(arredonda(diferenca_exata(arredonda(g.VL, 2), g.CUSTO_TOTAL), 4), g.MD) AS APURACAO,
       arredonda(arredonda(g.MARGEM_AGENTE, 4), g.MD) AS APURACAO_GERAL_AGENTE,
       arredonda(arredonda(diferenca_exata(g.VL2_DATA, g.CUSTO_TOTAL_GERAL_DATA), 4), g.MD) AS APURACAO_GERAL_DATA,
       arredonda(arredonda(diferenca_exata(g.VL2_GERAL, g.CUSTO_TOTAL_GERAL), 4), g.MD) AS APURACAO_GERAL,
       CASE WHEN g.CUSTO_TOTAL = 0 OR g.MEDIDA = 0 OR g.VENDA_BRUTA_GERAL_AGENTE = 0 THEN 0
            ELSE g.MARGEM_AGENTE / g.VENDA_BRUTA_GERAL_AGENTE * 100 END AS PERCENTUAL,
       CASE WHEN g.VENDA_BRUTA_GERAL = 0 THEN 0
            ELSE (g.VL2_GERAL - g.CUSTO_TOTAL_GERAL) / g.VENDA_BRUTA_GERAL * 100 END AS PERC_MARGEM,
       CASE WHEN g.VENDA_BRUTA = 0 THEN 0
            ELSE arredonda(arredonda(diferenca_exata(arredonda(g.VL, 2), g.CUSTO_TOTAL), 4), g.MD) / g.VENDA_BRUTA * 100 END AS PERC_LIQUIDO_ITEM,
       CASE WHEN g.VENDA_BRUTA_GERAL_AGENTE = 0 THEN 0
            ELSE arredonda(arredonda(g.MARGEM_AGENTE, 4), g.MD) / g.VENDA_BRUTA_GERAL_AGENTE * 100 END AS PERC_GERAL_AGENTE,
       CASE WHEN g.VENDA_BRUTA_GERAL_DATA = 0 THEN 0
            ELSE arredonda(arredonda(diferenca_exata(g.VL2_DATA, g.CUSTO_TOTAL_GERAL_DATA), 4), g.MD) / g.VENDA_BRUTA_GERAL_DATA * 100 END AS PERC_GERAL_DATA
FROM (
    -- The totals of each scope on the row, worked out from the scope's sums
    -- in w.
    SELECT w.*,
           --@include sales_period_totals.sql
           arredonda(arredonda(w.COMISSAO3_GERAL, 3), w.CD) AS COMISSAO_GERAL,
           -- Day totals: the period's figures over the day's rows, but the day's
           -- average weight is 0 where the period has no weight or quantity, its
           -- price 0 where its gross is 0, and its commission 0 on a row without
           -- commission.
           arredonda(w.SOMA_VENDA_BRUTA_DATA, w.MD) AS VENDA_BRUTA_GERAL_DATA,
           CASE WHEN w.UNIDADE <> 'KG' THEN w.QUANTIDADE_GERAL_DATA ELSE w.PESO_GERAL_DATA END AS MEDIDA_DATA,
           CASE WHEN w.QUANTIDADE_GERAL_DATA = 0 OR w.PESO_GERAL = 0 OR w.QUANTIDADE_GERAL = 0 THEN 0
                ELSE arredonda_quociente(w.PESO_GERAL_DATA, w.QUANTIDADE_GERAL_DATA, 2) END AS PESO_MEDIO_GERAL_DATA,
           CASE WHEN w.SOMA_VENDA_BRUTA_DATA = 0 THEN 0
                WHEN w.UNIDADE <> 'KG' AND w.QUANTIDADE_GERAL_DATA <> 0
                  THEN arredonda_quociente(w.SOMA_VENDA_BRUTA_DATA, w.QUANTIDADE_GERAL_DATA, w.PD)
                WHEN (w.UNIDADE = 'KG' OR w.UNIDADE IS NULL) AND w.PESO_GERAL_DATA <> 0
                  THEN arredonda_quociente(w.SOMA_VENDA_BRUTA_DATA, w.PESO_GERAL_DATA, w.PD)
                ELSE 0 END AS PRECO_GERAL_DATA,
           CASE WHEN w.SOMA_COMISSAO = 0 THEN 0
                ELSE arredonda(arredonda(w.COMISSAO3_DATA, 3), w.CD) END AS COMISSAO_GERAL_DATA,
           arredonda(w.SOMA_PRAZO_DATA * 1.0 / NULLIF(w.PRAZOS_DATA, 0), 0) AS PRAZO_MEDIO_GERAL_DATA,
           -- Agent-in-day totals, with guards of their own: the average weight is 0
           -- on a row without weight or quantity or where the period has none, the
           -- price 0 where the period has no gross or measure.
           arredonda(w.SOMA_VENDA_BRUTA_AGENTE, w.MD) AS VENDA_BRUTA_GERAL_AGENTE,
           CASE WHEN w.UNIDADE <> 'KG' THEN w.QUANTIDADE_GERAL_AGENTE ELSE w.PESO_GERAL_AGENTE END AS MEDIDA_AGENTE,
           CASE WHEN w.PESO = 0 OR w.QUANTIDADE = 0 OR w.PESO_GERAL = 0 OR w.QUANTIDADE_GERAL = 0 THEN 0
                ELSE arredonda_quociente(w.PESO_GERAL_AGENTE, w.QUANTIDADE_GERAL_AGENTE, 2) END AS PESO_MEDIO_GERAL_AGENTE,
           CASE WHEN w.SOMA_VENDA_BRUTA_GERAL = 0 THEN 0
                WHEN w.UNIDADE <> 'KG' AND w.QUANTIDADE_GERAL <> 0 AND w.QUANTIDADE_GERAL_AGENTE <> 0
                  THEN arredonda_quociente(w.SOMA_VENDA_BRUTA_AGENTE, w.QUANTIDADE_GERAL_AGENTE, w.PD)
                WHEN (w.UNIDADE = 'KG' OR w.UNIDADE IS NULL) AND w.PESO_GERAL <> 0 AND w.PESO_GERAL_AGENTE <> 0
                  THEN arredonda_quociente(w.SOMA_VENDA_BRUTA_AGENTE, w.PESO_GERAL_AGENTE, w.PD)
                ELSE 0 END AS PRECO_GERAL_AGENTE,
           CASE WHEN w.SOMA_COMISSAO = 0 THEN 0
                ELSE arredonda(arredonda(w.COMISSAO2_AGENTE, 2), w.CD) END AS COMISSAO_GERAL_AGENTE,
           arredonda(w.SOMA_PRAZO_AGENTE * 1.0 / NULLIF(w.PRAZOS_AGENTE, 0), 0) AS PRAZO_MEDIO_GERAL_AGENTE
    FROM (
        -- The grouped row itself first; VL is its net sale as the net-sale totals
        -- below add it up (VL2 rounds it to 2).
        SELECT i.EMPRESA, i.DATA_FATURAMENTO, i.CODIGO_REPRESENTANTE, i.NOME_REPRESENTANTE,
               i.CODIGO_PRODUTO, i.DESCRICAO_PRODUTO, i.CIFRA_CONVERSAO, i.UNIDADE,
               :p_data_inicial AS P_DATA_INICIAL, :p_data_final AS P_DATA_FINAL, i.DESCRICAO_CLIENTE,
               i.NUMERO_NOTA_FISCAL, i.SERIE_NOTA_FISCAL, i.CODIGO_PAIS_EMPRESA, i.MOEDA_NACIONAL,
               i.CODIGO_INDICE, i.NUMERO_TABELA, i.MD, i.CD, i.PD,
               --@include sales_row_sums.sql
               -- The row's commission is rounded to 3 places before its own decimals,
               -- as are the period's and the day's commission totals (the agent's: to 2).
               CASE WHEN soma_exata(i.COMISSAO) = 0 THEN 0
                    ELSE arredonda(arredonda(soma_exata(i.COMISSAO), 3), i.CD) END AS COMISSAO,
               soma_exata(i.COMISSAO) AS SOMA_COMISSAO,
               arredonda(arredonda(soma_exata(i.VENDA_LIQUIDA), 3), i.MD) AS VL,
               -- The sums of each scope over its rows, each written once (g reads
               -- them as often as its totals need).  The scopes are listed from the
               -- widest to the narrowest: SQLite works the windows out from the last
               -- listed to the first and sorts again only where a partition is not a
               -- prefix of the one before, so this order needs a single sort.
               --@include sales_period_sums.sql
               soma_exata(arredonda(arredonda(soma_exata(i.VENDA_LIQUIDA), 3), i.MD)) OVER wt AS VL_GERAL,
               -- The day's sums (window wd).
               soma_exata(soma_exata(i.QUANTIDADE)) OVER wd AS QUANTIDADE_GERAL_DATA,
               soma_exata(soma_exata(i.PESO)) OVER wd AS PESO_GERAL_DATA,
               soma_exata(soma_exata(i.FRETE)) OVER wd AS FRETE_GERAL_DATA,
               soma_exata(soma_exata(i.ICMS)) OVER wd AS ICMS_GERAL_DATA,
               soma_exata(soma_exata(i.STIPI)) OVER wd AS STIPI_GERAL_DATA,
               soma_exata(soma_exata(i.PIS_COFINS)) OVER wd AS PIS_COFINS_GERAL_DATA,
               soma_exata(soma_exata(i.DESCONTO)) OVER wd AS DESCONTO_GERAL_DATA,
               soma_exata(soma_exata(i.DESPESAS_ACESSORIAS)) OVER wd AS DESP_ACESSORIAS_GERAL_DATA,
               soma_exata(soma_exata(i.CUSTO_TOTAL)) OVER wd AS CUSTO_TOTAL_GERAL_DATA,
               soma_exata(soma_exata(i.VENDA_BRUTA)) OVER wd AS SOMA_VENDA_BRUTA_DATA,
               soma_exata(soma_exata(i.PRAZO)) OVER wd AS SOMA_PRAZO_DATA,
               SUM(COUNT(i.PRAZO)) OVER wd AS PRAZOS_DATA,
               soma_exata(arredonda(soma_exata(i.COMISSAO), 3)) OVER wd AS COMISSAO3_DATA,
               soma_exata(arredonda(arredonda(soma_exata(i.VENDA_LIQUIDA), 3), i.MD)) OVER wd AS VL_DATA,
               soma_exata(arredonda(arredonda(arredonda(soma_exata(i.VENDA_LIQUIDA), 3), i.MD), 2)) OVER wd AS VL2_DATA,
               -- The agent-in-day's sums (window wa): its commission from the rows'
               -- commissions rounded to 2 (not 3), and its margin, the rows' nets
               -- rounded to 2 less their costs.
               soma_exata(soma_exata(i.QUANTIDADE)) OVER wa AS QUANTIDADE_GERAL_AGENTE,
               soma_exata(soma_exata(i.PESO)) OVER wa AS PESO_GERAL_AGENTE,
               soma_exata(soma_exata(i.FRETE)) OVER wa AS FRETE_GERAL_AGENTE,
               soma_exata(soma_exata(i.ICMS)) OVER wa AS ICMS_GERAL_AGENTE,
               soma_exata(soma_exata(i.STIPI)) OVER wa AS STIPI_GERAL_AGENTE,
               soma_exata(soma_exata(i.PIS_COFINS)) OVER wa AS PIS_COFINS_GERAL_AGENTE,
               soma_exata(soma_exata(i.DESCONTO)) OVER wa AS DESCONTO_GERAL_AGENTE,
               soma_exata(soma_exata(i.DESPESAS_ACESSORIAS)) OVER wa AS DESP_ACESSORIAS_GERAL_AGENTE,
               soma_exata(soma_exata(i.CUSTO_TOTAL)) OVER wa AS CUSTO_TOTAL_GERAL_AGENTE,
               soma_exata(soma_exata(i.VENDA_BRUTA)) OVER wa AS SOMA_VENDA_BRUTA_AGENTE,
               soma_exata(soma_exata(i.PRAZO)) OVER wa AS SOMA_PRAZO_AGENTE,
               SUM(COUNT(i.PRAZO)) OVER wa AS PRAZOS_AGENTE,
               soma_exata(arredonda(soma_exata(i.COMISSAO), 2)) OVER wa AS COMISSAO2_AGENTE,
               soma_exata(arredonda(arredonda(soma_exata(i.VENDA_LIQUIDA), 3), i.MD)) OVER wa AS VL_AGENTE,
               soma_exata(diferenca_exata(arredonda(arredonda(arredonda(soma_exata(i.VENDA_LIQUIDA), 3), i.MD), 2), soma_exata(i.CUSTO_TOTAL))) OVER wa AS MARGEM_AGENTE,
               -- Average payment term of the day, agent, product and customer.
               arredonda(soma_exata(soma_exata(i.PRAZO)) OVER wp * 1.0 / NULLIF(SUM(COUNT(i.PRAZO)) OVER wp, 0), 0) AS PRAZO_MEDIO
        FROM (
            SELECT d.*,
                   arredonda_quociente(produto_exato(d.MULTIPLICADOR, d.CUSTO_UNITARIO, d.MEDIDA_ITEM), d.DIVISOR, 4) AS CUSTO_TOTAL,
                   --@include item_net.sql
            FROM (
                --@include item_barrier.sql
                       --@include sales_item_figures.sql
                FROM (
                    SELECT formata_09(v.codigo_empresa) || ' - ' || COALESCE(v.razao_social_empresa, '') AS EMPRESA,
                           trunc_dia(v.data_faturamento) AS DATA_FATURAMENTO,
                           v.codigo_representante AS CODIGO_REPRESENTANTE,
                           v.razao_social_representante AS NOME_REPRESENTANTE,
                           v.codigo_produto AS CODIGO_PRODUTO,
                           v.descricao_produto AS DESCRICAO_PRODUTO,
                           m.cifra AS CIFRA_CONVERSAO,
                           v.codigo_unidade_medida AS UNIDADE,
                           COALESCE(CAST(v.codigo_cliente AS VARCHAR(20)), '') || ' - '
                             || COALESCE(v.nome_fantasia_cliente, '') AS DESCRICAO_CLIENTE,
                           v.numero_nota_fiscal AS NUMERO_NOTA_FISCAL,
                           v.serie_nota_fiscal AS SERIE_NOTA_FISCAL,
                           --@include item_currency_columns.sql
                           --@include sales_item_measure.sql
                           --@include item_amounts.sql
                    --@include sales_item_sources.sql
                    WHERE (:sequencial_pedido = 0 OR COALESCE(v.sequencial_pedido, 0) = :sequencial_pedido)
                      -- Sales without a customer count here; the synthetic data sets and the
                      -- line summaries leave them out.
                      AND (:codigo_cliente = 0 OR COALESCE(v.codigo_cliente, 0) = :codigo_cliente)
                      AND v.operacao_categoria IN (:VENDAS, :TRANSFERENCIA)
                      AND COALESCE(v.situacao_nota, ' ') NOT IN ('C', 'R')
                      --@include item_filters.sql
                ) b
            ) d
        ) i
        GROUP BY i.DATA_FATURAMENTO, i.NOME_REPRESENTANTE, i.CODIGO_REPRESENTANTE, i.EMPRESA,
                 i.CODIGO_PRODUTO, i.DESCRICAO_PRODUTO, i.CIFRA_CONVERSAO, i.UNIDADE, i.DESCRICAO_CLIENTE,
                 i.NUMERO_NOTA_FISCAL, i.SERIE_NOTA_FISCAL, i.CODIGO_PAIS_EMPRESA, i.MOEDA_NACIONAL,
                 i.CODIGO_INDICE, i.NUMERO_TABELA, i.MD, i.CD, i.PD
        WINDOW wt AS (),
               wd AS (PARTITION BY i.DATA_FATURAMENTO),
               wa AS (PARTITION BY i.DATA_FATURAMENTO, i.NOME_REPRESENTANTE, i.CODIGO_REPRESENTANTE),
               wp AS (PARTITION BY i.DATA_FATURAMENTO, i.NOME_REPRESENTANTE, i.CODIGO_REPRESENTANTE, i.EMPRESA,
                                   i.CODIGO_PRODUTO, i.DESCRICAO_PRODUTO, i.UNIDADE, i.DESCRICAO_CLIENTE)
    ) w
) g
-- After the report's own order, the rest of the row's key: rows that tie on
-- the product (other customers, invoices, companies) then come in the same
-- order on each engine, whatever plan it picks.
ORDER BY g.DATA_FATURAMENTO NULLS LAST, g.NOME_REPRESENTANTE NULLS LAST, g.CODIGO_REPRESENTANTE NULLS LAST, g.NUMERO_TABELA NULLS LAST, g.DESCRICAO_PRODUTO NULLS LAST,
         g.CODIGO_PRODUTO NULLS LAST, g.UNIDADE NULLS LAST, g.EMPRESA NULLS LAST, g.DESCRICAO_CLIENTE NULLS LAST,
         g.NUMERO_NOTA_FISCAL NULLS LAST, g.SERIE_NOTA_FISCAL NULLS LAST, g.CODIGO_INDICE NULLS LAST, g.CIFRA_CONVERSAO NULLS LAST
