-- An item's net sale: its gross less freight and deductions; an item
-- without measure has none, and one without gross loses its freight.
CASE WHEN d.MEDIDA_ITEM = 0 THEN 0
     WHEN d.VENDA_BRUTA = 0 THEN -d.FRETE
     ELSE d.VENDA_BRUTA - d.FRETE - d.DEDUCOES END AS VENDA_LIQUIDA
