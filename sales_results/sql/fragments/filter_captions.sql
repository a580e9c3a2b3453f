CASE WHEN :sequencial_pedido = 0 THEN '<Todos>'
     ELSE CAST(:sequencial_pedido AS VARCHAR(20)) END AS P_SEQUENCIAL_PEDIDO,
CASE WHEN :codigo_produto = 0 THEN '<Todos>'
     ELSE (SELECT MAX(CAST(p.codigo_produto AS VARCHAR(20)) || ' - ' || COALESCE(p.descricao, ''))
           FROM produto p WHERE p.codigo_produto = :codigo_produto) END AS P_CODIGO_PRODUTO,
CASE WHEN :codigo_almoxarifado = 0 THEN '<Todos>'
     ELSE (SELECT MAX(CAST(x.codigo_almoxarifado AS VARCHAR(20)) || ' - ' || COALESCE(x.nome, ''))
           FROM almoxarifado x WHERE x.codigo_almoxarifado = :codigo_almoxarifado) END AS P_CODIGO_ALMOXARIFADO,
CASE WHEN :sequencial_regiao_venda = 0 THEN '<Todas>'
     ELSE CAST(:sequencial_regiao_venda AS VARCHAR(20)) || ' - '
          || COALESCE((SELECT MAX(r.nome) FROM regiao_venda r
                       WHERE r.sequencial_regiao_venda = :sequencial_regiao_venda), '') END AS P_REGIAO_VENDA,
CASE WHEN :sequencial_tipo_cliente = 0 THEN '<Todos>'
     ELSE (SELECT MAX(CAST(t.codigo_tipo_cliente AS VARCHAR(20)) || ' - ' || COALESCE(t.descricao, ''))
           FROM tipo_cliente t WHERE t.sequencial_tipo_cliente = :sequencial_tipo_cliente) END AS P_TIPO_CLIENTE,
CASE WHEN :categoria_saida = 0 THEN '<Todas>'
     ELSE CAST(:categoria_saida AS VARCHAR(20)) || ' - '
          || COALESCE((SELECT MAX(k.descricao) FROM categoria_pedido k
                       WHERE k.sequencial_categoria_pedido = :categoria_saida), '') END AS P_CATEGORIA_PEDIDO,