-- The filters every data set applies alike to the items it reads (v): the
-- companies, agent, product, period, customer's head office, product lines,
-- sales region, customer type, order category and price tables the user
-- chose.  The order and customer conditions, and which kinds of item are
-- read, differ between data sets and stay beside this line in each.
-- First the item's currency entry (currency_entries.sql): the chosen
-- currency when filtering one, else the item's own.
AND m.codigo_indice = v.codigo_indice
AND ((:Empresa = 1 AND v.codigo_empresa IN (SELECT l2.numero FROM clausula_in l2 WHERE l2.chave = 2))
     OR :Empresa = 0)
AND (:p_codigo_representante = 0 OR COALESCE(v.codigo_representante, 0) = :p_codigo_representante)
AND ((:codigo_produto = 0 AND v.codigo_produto IS NOT NULL) OR v.codigo_produto = :codigo_produto)
AND v.data_faturamento >= trunc_dia(:p_data_inicial)
AND v.data_faturamento <= soma_dias(trunc_dia(:p_data_final), 0.99999)
AND (COALESCE(:cliente_matriz, '') = '' OR COALESCE(v.cgc_matriz_cliente, 'x') = :cliente_matriz)
AND ((:sequencial_linha = 1 AND v.sequencial_linha IN (SELECT l5.numero FROM clausula_in l5 WHERE l5.chave = 5))
     OR :sequencial_linha = 0)
AND (:sequencial_regiao_venda = 0 OR COALESCE(v.sequencial_regiao_venda, 0) = :sequencial_regiao_venda)
AND (:sequencial_tipo_cliente = 0 OR COALESCE(v.sequencial_tipo_cliente, 0) = :sequencial_tipo_cliente)
AND (:categoria_saida = 0 OR COALESCE(v.categoria_saida, 0) = :categoria_saida)
AND ((:TabelaPreco = 1 AND v.sequencial_tabela_preco IN (SELECT l4.numero FROM clausula_in l4 WHERE l4.chave = 4))
     OR :TabelaPreco = 0)
