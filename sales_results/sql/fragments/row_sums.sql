-- A row's sums over its items (i), those every sales and returns listing
-- shares: the amounts summed exact; the gross, ICMS, accessory expenses and
-- net rounded to the money decimals once summed; the unit figures.
soma_exata(i.QUANTIDADE) AS QUANTIDADE,
soma_exata(i.PESO) AS PESO,
soma_exata(i.FRETE) AS FRETE,
soma_exata(i.STIPI) AS STIPI,
soma_exata(i.PIS_COFINS) AS PIS_COFINS,
soma_exata(i.CUSTO_TOTAL) AS CUSTO_TOTAL,
arredonda(soma_exata(i.VENDA_BRUTA), i.MD) AS VENDA_BRUTA,
arredonda(soma_exata(i.ICMS), i.MD) AS ICMS,
arredonda(soma_exata(i.DESPESAS_ACESSORIAS), i.MD) AS DESPESAS_ACESSORIAS,
arredonda(arredonda(soma_exata(i.VENDA_LIQUIDA), 3), i.MD) AS VENDA_LIQUIDA,
--@include group_unit_figures.sql
