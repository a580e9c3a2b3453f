-- A sales statement's period sums over its grouped rows (window wt), each
-- worked out once and read by the period totals (sales_period_totals.sql):
-- the amounts exact, the gross and the payment terms unrounded, the rows'
-- nets rounded to 2 (VL2) and their commissions rounded to 3.
soma_exata(soma_exata(i.QUANTIDADE)) OVER wt AS QUANTIDADE_GERAL,
soma_exata(soma_exata(i.PESO)) OVER wt AS PESO_GERAL,
soma_exata(soma_exata(i.FRETE)) OVER wt AS FRETE_GERAL,
soma_exata(soma_exata(i.ICMS)) OVER wt AS ICMS_GERAL,
soma_exata(soma_exata(i.STIPI)) OVER wt AS STIPI_GERAL,
soma_exata(soma_exata(i.PIS_COFINS)) OVER wt AS PIS_COFINS_GERAL,
soma_exata(soma_exata(i.DESCONTO)) OVER wt AS DESCONTO_GERAL,
soma_exata(soma_exata(i.DESPESAS_ACESSORIAS)) OVER wt AS DESPESAS_ACESSORIAS_GERAL,
soma_exata(soma_exata(i.CUSTO_TOTAL)) OVER wt AS CUSTO_TOTAL_GERAL,
soma_exata(soma_exata(i.VENDA_BRUTA)) OVER wt AS SOMA_VENDA_BRUTA_GERAL,
soma_exata(soma_exata(i.PRAZO)) OVER wt AS SOMA_PRAZO_GERAL,
SUM(COUNT(i.PRAZO)) OVER wt AS PRAZOS_GERAL,
soma_exata(arredonda(arredonda(arredonda(soma_exata(i.VENDA_LIQUIDA), 3), i.MD), 2)) OVER wt AS VL2_GERAL,
soma_exata(arredonda(soma_exata(i.COMISSAO), 3)) OVER wt AS COMISSAO3_GERAL,
