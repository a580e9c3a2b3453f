-- A sales statement's period totals over its grouped rows (window wt), those
-- the analytic and both synthetic statements share (VL2_GERAL sums the rows'
-- nets rounded to 2).  The period's commission and its net sale at the money
-- decimals are summed in each statement its own way.
soma_exata(soma_exata(i.QUANTIDADE)) OVER wt AS QUANTIDADE_GERAL,
soma_exata(soma_exata(i.PESO)) OVER wt AS PESO_GERAL,
soma_exata(soma_exata(i.FRETE)) OVER wt AS FRETE_GERAL,
soma_exata(soma_exata(i.ICMS)) OVER wt AS ICMS_GERAL,
soma_exata(soma_exata(i.STIPI)) OVER wt AS STIPI_GERAL,
soma_exata(soma_exata(i.PIS_COFINS)) OVER wt AS PIS_COFINS_GERAL,
soma_exata(soma_exata(i.DESCONTO)) OVER wt AS DESCONTO_GERAL,
soma_exata(soma_exata(i.DESPESAS_ACESSORIAS)) OVER wt AS DESPESAS_ACESSORIAS_GERAL,
soma_exata(soma_exata(i.CUSTO_TOTAL)) OVER wt AS CUSTO_TOTAL_GERAL,
arredonda(soma_exata(soma_exata(i.VENDA_BRUTA)) OVER wt, i.MD) AS VENDA_BRUTA_GERAL,
CASE WHEN i.UNIDADE <> 'KG' THEN soma_exata(soma_exata(i.QUANTIDADE)) OVER wt
     ELSE soma_exata(soma_exata(i.PESO)) OVER wt END AS MEDIDA_GERAL,
CASE WHEN soma_exata(soma_exata(i.QUANTIDADE)) OVER wt = 0 THEN 0
     ELSE arredonda_quociente(soma_exata(soma_exata(i.PESO)) OVER wt, soma_exata(soma_exata(i.QUANTIDADE)) OVER wt, 2) END AS PESO_MEDIO_GERAL,
CASE WHEN i.UNIDADE <> 'KG' AND soma_exata(soma_exata(i.QUANTIDADE)) OVER wt <> 0
       THEN arredonda_quociente(soma_exata(soma_exata(i.VENDA_BRUTA)) OVER wt, soma_exata(soma_exata(i.QUANTIDADE)) OVER wt, i.PD)
     WHEN (i.UNIDADE = 'KG' OR i.UNIDADE IS NULL) AND soma_exata(soma_exata(i.PESO)) OVER wt <> 0
       THEN arredonda_quociente(soma_exata(soma_exata(i.VENDA_BRUTA)) OVER wt, soma_exata(soma_exata(i.PESO)) OVER wt, i.PD)
     ELSE 0 END AS PRECO_GERAL,
arredonda(soma_exata(soma_exata(i.PRAZO)) OVER wt * 1.0 / NULLIF(SUM(COUNT(i.PRAZO)) OVER wt, 0), 0) AS PRAZO_MEDIO_GERAL,
soma_exata(arredonda(arredonda(arredonda(soma_exata(i.VENDA_LIQUIDA), 3), i.MD), 2)) OVER wt AS VL2_GERAL,
