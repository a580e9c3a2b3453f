-- The rest of a sale's figures, and where its items come from: the
-- commission, the discount and the cost (average cost of the product,
-- company and day) in the report's currency, and the average payment term
-- of its invoice.  The first lines continue a select list; the directive
-- stands at the FROM's indentation.
       m.multiplica * COALESCE(v.comissao, 0) / m.divide AS COMISSAO,
       -- Each sale's discount rounded to its money decimals; the line summaries
       -- keep the discounts exact.
       arredonda_quociente(produto_exato(m.multiplica, COALESCE(v.desconto_item, 0)), m.divide, m.md) AS DESCONTO,
       COALESCE(m.multiplica * cm.custo / m.divide,
                0) AS CUSTO,
       -- The total cost's factors kept apart: it is their exact product over
       -- the factor's divisor, rounded once (arredonda_quociente).
       m.multiplica AS MULTIPLICADOR, COALESCE(cm.custo, 0) AS CUSTO_UNITARIO, m.divide AS DIVISOR,
       pz.prazo AS PRAZO
FROM v_relacao_faturamento v
JOIN almoxarifado a ON a.codigo_almoxarifado = :codigo_almoxarifado
--@include currency_entries.sql
CROSS JOIN config_vorda c
--@include sales_daily_cost.sql
LEFT JOIN categoria_pedido cp ON cp.sequencial_categoria_pedido = v.categoria_saida
LEFT JOIN (SELECT r.sequencial_nota_saida,
                  arredonda(AVG(dias_entre(t.data_vencimento_original, t.data_emissao)), 0) AS prazo
           FROM relacionamento_titulo_receber r
           JOIN titulo_receber t ON t.sequencial_titulo_receber = r.sequencial_titulo_receber
           GROUP BY r.sequencial_nota_saida) pz
  ON pz.sequencial_nota_saida = v.sequencial_nota_saida
