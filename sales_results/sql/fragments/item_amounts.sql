-- An item's amounts in the report's currency (m: currency_entries.sql).  The
-- commission and the discount are converted by each data set itself: a
-- return's missing commission and a bonus item's commission of zero, and the
-- discount rounded per item or not, are the data set's own.
m.multiplica * v.valor_produto_item / m.divide AS VENDA_BRUTA_TEMP,
m.multiplica * COALESCE(v.valor_frete, 0) / m.divide AS FRETE,
m.multiplica * COALESCE(v.valor_icms, 0) / m.divide AS ICMS,
m.multiplica * (COALESCE(v.icms_st, 0) + COALESCE(v.valor_ipi, 0)) / m.divide AS STIPI,
m.multiplica * (COALESCE(v.valor_pis, 0) + COALESCE(v.valor_cofins, 0)) / m.divide AS PIS_COFINS,
m.multiplica * COALESCE(v.despesas_acessorias, 0) / m.divide AS DESPESAS_ACESSORIAS,
