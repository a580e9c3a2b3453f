-- A return's or bonus item's net by the net-sale rule, twice: with the sale
-- deduction set (VENDA_LIQUIDA_VENDA), for the figures set against the
-- sales, and with its own reduced set (VENDA_LIQUIDA).
CASE WHEN d.MEDIDA_ITEM = 0 THEN 0
     WHEN d.VENDA_BRUTA = 0 THEN -d.FRETE
     ELSE d.VENDA_BRUTA - d.FRETE - d.DEDUCOES_VENDA END AS VENDA_LIQUIDA_VENDA,
--@include item_net.sql
