-- The average cost depends on the product, the company and the
-- billing day only: it is looked up once per such key of the
-- items this data set reads, not once per item.  The call sits
-- in the grouping itself, where no engine can move it into the
-- per-item rows.
LEFT JOIN (SELECT v2.sequencial_produto, v2.codigo_empresa, trunc_dia(v2.data_faturamento) AS dia,
                  custo_medio_composto(v2.sequencial_produto, trunc_dia(v2.data_faturamento),
                                       v2.codigo_empresa, CAST(:codigo_almoxarifado AS INTEGER),
                                       MAX(v2.quantidade_peso)) AS custo
           FROM v_relacao_faturamento v2
           WHERE v2.operacao_categoria IN (:VENDAS, :TRANSFERENCIA)
             AND v2.data_faturamento >= trunc_dia(:p_data_inicial)
             AND v2.data_faturamento <= soma_dias(trunc_dia(:p_data_final), 0.99999)
           GROUP BY v2.sequencial_produto, v2.codigo_empresa, trunc_dia(v2.data_faturamento)) cm
  ON cm.sequencial_produto = v.sequencial_produto AND cm.codigo_empresa = v.codigo_empresa
 AND cm.dia = trunc_dia(v.data_faturamento)
