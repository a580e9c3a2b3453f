-- The company's country and national currency, the item's currency with the
-- decimals of its amounts (currency_entries.sql), and its price table when
-- the report splits rows by price table.
c.codigo_pais_empresa AS CODIGO_PAIS_EMPRESA,
c.moeda_nacional AS MOEDA_NACIONAL,
v.codigo_indice AS CODIGO_INDICE,
CASE WHEN :LISTA_TABELA_PRECO = 1 THEN v.numero_tabela END AS NUMERO_TABELA,
m.md AS MD,
m.cd AS CD,
m.pd AS PD,
