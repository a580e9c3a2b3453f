-- A returns listing's sums per row over its items (i) and over all rows
-- (window wt), those the three listings share.  What each rounds its own way
-- (the row's commission, the gross, net and total cost over all rows)
-- stands in the listing.
soma_exata(i.QUANTIDADE) AS QUANTIDADE,
soma_exata(i.PESO) AS PESO,
soma_exata(i.FRETE) AS FRETE,
soma_exata(i.STIPI) AS STIPI,
soma_exata(i.PIS_COFINS) AS PIS_COFINS,
soma_exata(i.CUSTO_TOTAL) AS CUSTO_TOTAL,
--@include group_unit_figures.sql
arredonda(soma_exata(i.VENDA_BRUTA), i.MD) AS VENDA_BRUTA,
arredonda(soma_exata(i.ICMS), i.MD) AS ICMS,
arredonda(soma_exata(i.DESPESAS_ACESSORIAS), i.MD) AS DESPESAS_ACESSORIAS,
arredonda(arredonda(soma_exata(i.VENDA_LIQUIDA), 3), i.MD) AS VENDA_LIQUIDA,
arredonda(soma_exata(soma_exata(i.QUANTIDADE)) OVER wt, 3) AS QUANTIDADE_GERAL,
arredonda(soma_exata(soma_exata(i.PESO)) OVER wt, 3) AS PESO_GERAL,
arredonda(AVG(CASE WHEN soma_exata(i.PESO) = 0 OR soma_exata(i.QUANTIDADE) = 0 THEN 0
                   ELSE arredonda_quociente(soma_exata(i.PESO), soma_exata(i.QUANTIDADE), 2) END) OVER wt, 3) AS PESO_MEDIO_GERAL,
arredonda(soma_exata(arredonda(soma_exata(i.COMISSAO), 3)) OVER wt, i.CD) AS COMISSAO_GERAL,
soma_exata(soma_exata(i.ICMS)) OVER wt AS ICMS_GERAL,
soma_exata(soma_exata(i.STIPI)) OVER wt AS STIPI_GERAL,
soma_exata(soma_exata(i.PIS_COFINS)) OVER wt AS PIS_COFINS_GERAL,
soma_exata(soma_exata(i.FRETE)) OVER wt AS FRETE_GERAL,
soma_exata(soma_exata(i.DESPESAS_ACESSORIAS)) OVER wt AS DESPESAS_ACESSORIAS_GERAL,
