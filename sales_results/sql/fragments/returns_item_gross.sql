-- A return's or bonus item's measure, gross and deductions.  A weight-break
-- return shows a quantity of 0, but the units it gave back still measure its
-- value: with the shown 0 its net and cost would drop out while its gross
-- and taxes count.
CASE WHEN b.UNIDADE <> 'KG' THEN b.QUANTIDADE_MEDIDA ELSE b.PESO END AS MEDIDA_ITEM,
b.VENDA_BRUTA_TEMP + b.FRETE + b.STIPI + b.DESPESAS_ACESSORIAS AS VENDA_BRUTA,
--@include returns_deductions.sql
