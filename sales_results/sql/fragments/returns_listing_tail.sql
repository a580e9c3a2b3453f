-- A returns listing's last columns: the totals over all rows, the bonus
-- column the layouts print beside the sales totals (always 0 here), and the
-- header texts; the customer is named by its name only.
g.QUANTIDADE_GERAL, g.PESO_GERAL, g.PESO_MEDIO_GERAL, g.VENDA_BRUTA_GERAL, g.COMISSAO_GERAL,
g.ICMS_GERAL, g.STIPI_GERAL, g.PIS_COFINS_GERAL, g.FRETE_GERAL, g.DESPESAS_ACESSORIAS_GERAL,
g.TOTAL_VENDA_LIQUIDA_GERAL, g.CUSTO_TOTAL_GERAL,
0 AS BONIFICACAO,
TRIM(usuario()) AS USUARIO,
CASE WHEN :p_codigo_representante = 0 THEN '<Todos>'
     ELSE CAST(:p_codigo_representante AS VARCHAR(20)) END AS P_CODIGO_REPRESENTANTE,
CASE WHEN :codigo_cliente = 0 THEN '<Todos>'
     ELSE (SELECT MAX(cl.razao_social) FROM cliente cl WHERE cl.codigo_cliente = :codigo_cliente) END AS P_CODIGO_CLIENTE,
--@include filter_captions.sql
g.P_DATA_INICIAL, g.P_DATA_FINAL
