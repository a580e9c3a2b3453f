-- A sale's quantity: a complement invoice without quantity counts one unit,
-- so that its unit price is its value.  An expression, without its name.
CASE WHEN cp.nota_complemento = 1 AND COALESCE(v.quantidade_unitaria, 0) = 0 THEN 1.0
     ELSE COALESCE(v.quantidade_unitaria, 0.0) END
