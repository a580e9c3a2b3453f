-- Company check of the report run: the company with the typed code, when the
-- session may use it; no row otherwise.
SELECT e.codigo_empresa AS CODIGO_EMPRESA,
       '(' || formata_09(e.codigo_empresa) || ') ' || COALESCE(e.razao_social, '') AS RAZAO_SOCIAL,
       e.uf AS UF
FROM empresa e
WHERE e.codigo_empresa = :codigo_empresa
  AND e.codigo_empresa IN (SELECT p.codigo_empresa FROM empresas_permitidas p)
ORDER BY 2
