-- A sale's weight: a complement invoice without weight counts one unit, as
-- its quantity does.  An expression, without its name.
CASE WHEN cp.nota_complemento = 1 AND COALESCE(v.quantidade_peso, 0) = 0 THEN 1.0
     ELSE COALESCE(v.quantidade_peso, 0.0) END
