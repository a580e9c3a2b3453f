-- A sales statement's period totals on a row (w) from the period's sums
-- (sales_period_sums.sql), those the analytic and both synthetic statements
-- share: the gross at the row's money decimals, the measure by the row's
-- unit, the period's average weight, price and payment term.  The period's
-- commission and its net sale at the money decimals are each statement's own.
arredonda(w.SOMA_VENDA_BRUTA_GERAL, w.MD) AS VENDA_BRUTA_GERAL,
CASE WHEN w.UNIDADE <> 'KG' THEN w.QUANTIDADE_GERAL ELSE w.PESO_GERAL END AS MEDIDA_GERAL,
CASE WHEN w.QUANTIDADE_GERAL = 0 THEN 0
     ELSE arredonda_quociente(w.PESO_GERAL, w.QUANTIDADE_GERAL, 2) END AS PESO_MEDIO_GERAL,
CASE WHEN w.UNIDADE <> 'KG' AND w.QUANTIDADE_GERAL <> 0
       THEN arredonda_quociente(w.SOMA_VENDA_BRUTA_GERAL, w.QUANTIDADE_GERAL, w.PD)
     WHEN (w.UNIDADE = 'KG' OR w.UNIDADE IS NULL) AND w.PESO_GERAL <> 0
       THEN arredonda_quociente(w.SOMA_VENDA_BRUTA_GERAL, w.PESO_GERAL, w.PD)
     ELSE 0 END AS PRECO_GERAL,
arredonda(w.SOMA_PRAZO_GERAL * 1.0 / NULLIF(w.PRAZOS_GERAL, 0), 0) AS PRAZO_MEDIO_GERAL,
