-- The factor of each currency as a fraction, and the decimals its amounts
-- keep (below): an amount converts as
-- multiplica x amount / divide, multiplying before dividing, so a converted
-- amount that is exactly on a half stays on it on PostgreSQL, which would
-- otherwise cut the factor's quotient at some twenty digits
-- (131.25 x 5.4703 / 5.25 = 136.7575, where 131.25 x 1.041961904761904761...
-- is 136.757499...).  Both terms come from conversao_moedas2 against the
-- national currency, worth 1, so each is a rate and no quotient is formed:
-- by day, rate(source, day) / rate(target, day); by value, today's
-- rate(source) / the value.  A currency converts into itself by 1.
--
-- The factors are worked out once per statement, before any item is read:
-- left as a plain sub-select, both engines would merge it into the item
-- level and call conversao_moedas2 again for every item and every amount
-- that uses the factor.  DISTINCT keeps both from merging it (the rows are
-- one per currency already, so it leaves none out): SQLite then fills a
-- table with the few rows once, and PostgreSQL plans it apart, as a plain
-- sub-plan that each worker of a parallel plan can run for itself.  A WITH
-- ... AS MATERIALIZED, a LIMIT or a one-value sub-select among the columns
-- would each keep the joins and the per-item figures out of the workers.  Only
-- currencies with an item in the period are looked up, so a currency nobody
-- invoiced in the period and without a quotation on that date does not stop
-- the report.
--
-- The entries join without a condition: the item's currency is matched among
-- the filters (item_filters.sql).  CROSS JOIN keeps SQLite reading the items
-- in the outer loop; as a join on the currency it read the entries first and
-- the period's items once per currency, so converting cost a pass over the
-- period for every currency invoiced in it.  PostgreSQL plans it as the
-- join it is.
CROSS JOIN (
      SELECT DISTINCT ind.codigo_indice,
             CASE WHEN :FILTRA_MOEDA = 1 OR ind.codigo_indice = :CODIGO_MOEDA THEN 1.0
                  ELSE conversao_moedas2(ind.codigo_indice, nac.moeda_nacional, :DATA_COTACAO,
                                         CASE WHEN CAST(:DATA_COTACAO AS TIMESTAMP) IS NULL AND CAST(:VALOR_COTACAO AS NUMERIC) IS NOT NULL THEN 1.0 END)
             END AS multiplica,
             CASE WHEN :FILTRA_MOEDA = 1 OR ind.codigo_indice = :CODIGO_MOEDA THEN 1.0
                  -- A zero value gets conversao_moedas2's own message.
                  WHEN CAST(:DATA_COTACAO AS TIMESTAMP) IS NULL AND CAST(:VALOR_COTACAO AS NUMERIC) = 0
                    THEN conversao_moedas2(ind.codigo_indice, CAST(:CODIGO_MOEDA AS INTEGER), NULL, :VALOR_COTACAO)
                  WHEN CAST(:DATA_COTACAO AS TIMESTAMP) IS NULL AND CAST(:VALOR_COTACAO AS NUMERIC) IS NOT NULL THEN 1.0 * CAST(:VALOR_COTACAO AS NUMERIC)
                  ELSE conversao_moedas2(CAST(:CODIGO_MOEDA AS INTEGER), nac.moeda_nacional, :DATA_COTACAO, NULL)
             END AS divide,
             alvo.cifra,
             -- Decimals of the amounts invoiced in this currency: money (md),
             -- commission (cd) and unit price (pd).  A company of country 5860
             -- keeps its national currency without cents, and prices in
             -- currency 2 with three decimals; everyone else keeps 2, 3 and 2.
             CASE WHEN nac.codigo_pais_empresa = 5860 AND nac.moeda_nacional = ind.codigo_indice THEN 0
                  ELSE 2 END AS md,
             CASE WHEN nac.codigo_pais_empresa = 5860 AND nac.moeda_nacional = ind.codigo_indice THEN 0
                  ELSE 3 END AS cd,
             CASE WHEN nac.codigo_pais_empresa = 5860 AND nac.moeda_nacional = ind.codigo_indice THEN 0
                  WHEN nac.codigo_pais_empresa = 5860 AND ind.codigo_indice = 2 THEN 3
                  ELSE 2 END AS pd
      FROM indice ind
      CROSS JOIN (SELECT MAX(moeda_nacional) AS moeda_nacional, MAX(codigo_pais_empresa) AS codigo_pais_empresa
                  FROM config_vorda) nac
      CROSS JOIN (SELECT MAX(cifra) AS cifra FROM indice WHERE codigo_indice = :CODIGO_MOEDA) alvo
      WHERE (ind.codigo_indice = :CODIGO_MOEDA OR :FILTRA_MOEDA = 0)
        AND EXISTS (SELECT 1 FROM v_relacao_faturamento periodo
                    WHERE periodo.codigo_indice = ind.codigo_indice
                      AND periodo.data_faturamento >= trunc_dia(:p_data_inicial)
                      AND periodo.data_faturamento <= soma_dias(trunc_dia(:p_data_final), 0.99999))) m
