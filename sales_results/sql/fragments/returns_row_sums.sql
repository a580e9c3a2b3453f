-- A returns listing's sums per row over its items (i) and over all rows
-- (window wt), those the three listings share.  What each rounds its own way
-- (the row's commission, the gross, net and total cost over all rows)
-- stands in the listing.
--@include row_sums.sql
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
