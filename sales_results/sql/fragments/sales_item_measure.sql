-- A complement invoice without quantity (or weight) counts
-- one unit, so that its unit price is its value.
CASE WHEN cp.nota_complemento = 1 AND COALESCE(v.quantidade_unitaria, 0) = 0 THEN 1.0
     ELSE COALESCE(v.quantidade_unitaria, 0.0) END AS QUANTIDADE,
CASE WHEN cp.nota_complemento = 1 AND COALESCE(v.quantidade_peso, 0) = 0 THEN 1.0
     ELSE COALESCE(v.quantidade_peso, 0.0) END AS PESO,
