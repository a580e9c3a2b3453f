-- The period's returns and bonus items, a small share of its items, read
-- once: the day's average costs below and both branches that take the items
-- (returns_bonus_items.sql) read this copy instead of the whole period again.
WITH periodo_devolucao_bonificacao AS MATERIALIZED (
    SELECT v.operacao_categoria, v.data_faturamento, v.codigo_empresa, v.sequencial_produto, v.codigo_produto,
           v.descricao_produto, v.codigo_unidade_medida, v.codigo_indice, v.numero_tabela,
           v.sequencial_tabela_preco, v.sequencial_linha, v.sequencial_pedido, v.codigo_cliente,
           v.razao_social_cliente, v.cgc_matriz_cliente, v.codigo_representante, v.sequencial_regiao_venda,
           v.sequencial_tipo_cliente, v.categoria_saida, v.descricao_categoria,
           v.codigo_motivo_devolucao_venda, v.quantidade_unitaria, v.quantidade_peso,
           v.quantidade_devolvida, v.peso_devolvido, v.valor_produto_item, v.comissao, v.valor_frete,
           v.valor_icms, v.icms_st, v.valor_ipi, v.valor_pis, v.valor_cofins, v.desconto_item,
           v.despesas_acessorias
    FROM v_relacao_faturamento v
    WHERE v.operacao_categoria IN ('D', 'B')
      AND v.data_faturamento >= trunc_dia(:p_data_inicial)
      AND v.data_faturamento <= soma_dias(trunc_dia(:p_data_final), 0.99999)
),
-- The average cost depends on the product, the company and the billing day
-- only: it is looked up once per such key and kind of item (return or
-- bonus).  The call sits in the grouping itself, where no engine can move
-- it into the per-item rows.
custo_dia AS (
    SELECT v2.operacao_categoria, v2.sequencial_produto, v2.codigo_empresa,
           trunc_dia(v2.data_faturamento) AS dia,
           custo_medio_composto(v2.sequencial_produto, trunc_dia(v2.data_faturamento), v2.codigo_empresa,
                                CAST(:codigo_almoxarifado AS INTEGER), MAX(v2.quantidade_peso)) AS custo
    FROM periodo_devolucao_bonificacao v2
    GROUP BY v2.operacao_categoria, v2.sequencial_produto, v2.codigo_empresa, trunc_dia(v2.data_faturamento)
),
-- Each item with its day's average cost.
itens_devolucao_bonificacao AS (
    SELECT v.*, cm.custo
    FROM periodo_devolucao_bonificacao v
    LEFT JOIN custo_dia cm
      ON cm.operacao_categoria = v.operacao_categoria AND cm.sequencial_produto = v.sequencial_produto
     AND cm.codigo_empresa = v.codigo_empresa AND cm.dia = trunc_dia(v.data_faturamento)
)
