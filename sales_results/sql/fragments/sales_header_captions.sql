-- The header texts of the sales statements that name the customer filter by
-- code and name; the analytic statement takes the customer from its rows
-- and the returns listings by name only.
TRIM(usuario()) AS USUARIO,
CASE WHEN :p_codigo_representante = 0 THEN '<Todos>'
     ELSE CAST(:p_codigo_representante AS VARCHAR(20)) END AS P_CODIGO_REPRESENTANTE,
CASE WHEN :codigo_cliente = 0 THEN '<Todos>'
     ELSE CAST(:codigo_cliente AS VARCHAR(20)) || ' - '
          || COALESCE((SELECT MAX(cl.razao_social) FROM cliente cl
                       WHERE cl.codigo_cliente = :codigo_cliente), '') END AS P_CODIGO_CLIENTE,
--@include filter_captions.sql
