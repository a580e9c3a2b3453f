-- A sales row's sums over its items (i), those the analytic and both
-- synthetic statements share: besides those of every listing, the discount
-- and the measure (weight unless the unit is known and is not 'KG').  The
-- row's commission is rounded in each statement its own way.
--@include row_sums.sql
soma_exata(i.DESCONTO) AS DESCONTO,
CASE WHEN i.UNIDADE <> 'KG' THEN soma_exata(i.QUANTIDADE) ELSE soma_exata(i.PESO) END AS MEDIDA,
