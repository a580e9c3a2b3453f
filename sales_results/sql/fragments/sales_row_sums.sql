-- A sales row's sums over its items (i), those the analytic and both
-- synthetic statements share: the amounts summed exact, the gross, ICMS and
-- accessory expenses and the net rounded to the money decimals once summed,
-- the measure (weight unless the unit is known and is not 'KG') and the unit
-- figures.  The row's commission is rounded in each statement its own way.
soma_exata(i.QUANTIDADE) AS QUANTIDADE,
soma_exata(i.PESO) AS PESO,
soma_exata(i.FRETE) AS FRETE,
soma_exata(i.STIPI) AS STIPI,
soma_exata(i.PIS_COFINS) AS PIS_COFINS,
soma_exata(i.DESCONTO) AS DESCONTO,
soma_exata(i.CUSTO_TOTAL) AS CUSTO_TOTAL,
arredonda(soma_exata(i.VENDA_BRUTA), i.MD) AS VENDA_BRUTA,
arredonda(soma_exata(i.ICMS), i.MD) AS ICMS,
arredonda(soma_exata(i.DESPESAS_ACESSORIAS), i.MD) AS DESPESAS_ACESSORIAS,
arredonda(arredonda(soma_exata(i.VENDA_LIQUIDA), 3), i.MD) AS VENDA_LIQUIDA,
CASE WHEN i.UNIDADE <> 'KG' THEN soma_exata(i.QUANTIDADE) ELSE soma_exata(i.PESO) END AS MEDIDA,
--@include group_unit_figures.sql
