-- Billing summary per product line for the synthetic report: sales (_FAT),
-- returns and bonus items (_DEV) and their difference.  Nets are summed from
-- per-item rounded nets; the returns' nets deduct the full sale deductions.
--
-- Sales are grouped per product, returns per product and kind and then per
-- line; both are stacked (each side with zeros on the other) and summed per
-- line, so a line with only sales or only returns is present too.
SELECT f.SEQUENCIAL_LINHA, f.DESCRICAO_LINHA, f.CIFRA_CONVERSAO, f.NUMERO_TABELA,
       f.QUANTIDADE_FAT, f.PESO_FAT, f.TOTAL_VENDA_BRUTA_FAT, f.TOTAL_VENDA_FAT,
       f.QUANTIDADE_DEV, f.PESO_DEV, f.TOTAL_VENDA_BRUTA_DEV, f.TOTAL_VENDA_DEV,
       f.QUANTIDADE_FAT - f.QUANTIDADE_DEV AS QUANTIDADE_LIQUIDA,
       f.PESO_FAT - f.PESO_DEV AS PESO_LIQUIDO,
       f.TOTAL_VENDA_BRUTA_FAT - f.TOTAL_VENDA_BRUTA_DEV AS TOTAL_VENDA_BRUTA,
       f.TOTAL_VENDA_FAT - f.TOTAL_VENDA_DEV AS TOTAL_VENDA_LIQUIDA,
       -- Always per unit of weight, whatever the unit of the products.
       CASE WHEN f.PESO_FAT - f.PESO_DEV <= 0 THEN 0
            ELSE (f.TOTAL_VENDA_BRUTA_FAT - f.TOTAL_VENDA_BRUTA_DEV) / (f.PESO_FAT - f.PESO_DEV) END AS TOTAL_MEDIO_BRUTO,
       CASE WHEN f.PESO_LIQUIDO_TODOS <= 0 THEN 0
            ELSE f.VENDA_BRUTA_TODOS / f.PESO_LIQUIDO_TODOS END AS TOTAL_MEDIO_BRUTO_GERAL
FROM (
    SELECT s.SEQUENCIAL_LINHA, s.DESCRICAO_LINHA, s.CIFRA_CONVERSAO, s.NUMERO_TABELA,
           soma_exata(COALESCE(s.QUANTIDADE_FAT, 0)) AS QUANTIDADE_FAT,
           soma_exata(COALESCE(s.PESO_FAT, 0)) AS PESO_FAT,
           soma_exata(COALESCE(s.TOTAL_VENDA_BRUTA_FAT, 0)) AS TOTAL_VENDA_BRUTA_FAT,
           soma_exata(COALESCE(s.TOTAL_VENDA_FAT, 0)) AS TOTAL_VENDA_FAT,
           soma_exata(COALESCE(s.QUANTIDADE_DEV, 0)) AS QUANTIDADE_DEV,
           soma_exata(COALESCE(s.PESO_DEV, 0)) AS PESO_DEV,
           soma_exata(COALESCE(s.TOTAL_VENDA_BRUTA_DEV, 0)) AS TOTAL_VENDA_BRUTA_DEV,
           soma_exata(COALESCE(s.TOTAL_VENDA_DEV, 0)) AS TOTAL_VENDA_DEV,
           soma_exata(soma_exata(COALESCE(s.TOTAL_VENDA_BRUTA_FAT, 0)) - soma_exata(COALESCE(s.TOTAL_VENDA_BRUTA_DEV, 0))) OVER () AS VENDA_BRUTA_TODOS,
           soma_exata(soma_exata(COALESCE(s.PESO_FAT, 0)) - soma_exata(COALESCE(s.PESO_DEV, 0))) OVER () AS PESO_LIQUIDO_TODOS
    FROM (
        -- Sales per product.
        SELECT i.SEQUENCIAL_LINHA, i.DESCRICAO_LINHA, i.CIFRA_CONVERSAO, i.NUMERO_TABELA,
               soma_exata(i.QUANTIDADE) AS QUANTIDADE_FAT,
               soma_exata(i.PESO) AS PESO_FAT,
               soma_exata(i.VENDA_BRUTA) AS TOTAL_VENDA_BRUTA_FAT,
               soma_exata(arredonda(arredonda(i.VENDA_LIQUIDA, 3), i.MD)) AS TOTAL_VENDA_FAT,
               0 AS QUANTIDADE_DEV, 0 AS PESO_DEV, 0 AS TOTAL_VENDA_BRUTA_DEV, 0 AS TOTAL_VENDA_DEV
    FROM (
            SELECT d.*,
                   CASE WHEN d.MEDIDA_ITEM = 0 THEN 0
                        WHEN d.VENDA_BRUTA = 0 THEN -d.FRETE
                        ELSE d.VENDA_BRUTA - d.FRETE - d.DEDUCOES END AS VENDA_LIQUIDA
            FROM (
                -- random() is never read.  A volatile call keeps PostgreSQL from
                -- merging this level into the grouping above, where each per-item
                -- figure would be worked out again for every sum that uses it;
                -- SQLite merges the level all the same and drops the unread column.
                SELECT b.*, random() AS SEM_FUSAO,
                       CASE WHEN b.UNIDADE <> 'KG' THEN b.QUANTIDADE ELSE b.PESO END AS MEDIDA_ITEM,
                       b.VENDA_BRUTA_TEMP + b.FRETE + b.STIPI + b.DESPESAS_ACESSORIAS AS VENDA_BRUTA,
                       b.COMISSAO + b.ICMS + b.PIS_COFINS + b.STIPI + b.DESCONTO + b.DESPESAS_ACESSORIAS AS DEDUCOES
                FROM (
                    SELECT v.codigo_produto AS CODIGO_PRODUTO,
                           v.descricao_produto AS DESCRICAO_PRODUTO,
                           m.cifra AS CIFRA_CONVERSAO,
                           v.codigo_unidade_medida AS UNIDADE,
                           COALESCE(CAST(v.codigo_cliente AS VARCHAR(20)), '') || ' - '
                             || COALESCE(v.nome_fantasia_cliente, '') AS DESCRICAO_CLIENTE,
                           ln.descricao AS DESCRICAO_LINHA,
                           ln.sequencial_linha AS SEQUENCIAL_LINHA,
                           c.codigo_pais_empresa AS CODIGO_PAIS_EMPRESA,
                           c.moeda_nacional AS MOEDA_NACIONAL,
                           v.codigo_indice AS CODIGO_INDICE,
                           CASE WHEN :LISTA_TABELA_PRECO = 1 THEN v.numero_tabela END AS NUMERO_TABELA,
                           CASE WHEN c.codigo_pais_empresa = 5860 AND c.moeda_nacional = v.codigo_indice THEN 0
                                ELSE 2 END AS MD,
                           CASE WHEN c.codigo_pais_empresa = 5860 AND c.moeda_nacional = v.codigo_indice THEN 0
                                ELSE 3 END AS CD,
                           CASE WHEN c.codigo_pais_empresa = 5860 AND c.moeda_nacional = v.codigo_indice THEN 0
                                WHEN c.codigo_pais_empresa = 5860 AND v.codigo_indice = 2 THEN 3
                                ELSE 2 END AS PD,
                           -- A complement invoice without quantity (or weight) counts
                           -- one unit, so that its unit price is its value.
                           CASE WHEN cp.nota_complemento = 1 AND COALESCE(v.quantidade_unitaria, 0) = 0 THEN 1.0
                                ELSE COALESCE(v.quantidade_unitaria, 0.0) END AS QUANTIDADE,
                           CASE WHEN cp.nota_complemento = 1 AND COALESCE(v.quantidade_peso, 0) = 0 THEN 1.0
                                ELSE COALESCE(v.quantidade_peso, 0.0) END AS PESO,
                           m.multiplica * v.valor_produto_item / m.divide AS VENDA_BRUTA_TEMP,
                           m.multiplica * COALESCE(v.comissao, 0) / m.divide AS COMISSAO,
                           m.multiplica * COALESCE(v.valor_frete, 0) / m.divide AS FRETE,
                           m.multiplica * COALESCE(v.valor_icms, 0) / m.divide AS ICMS,
                           m.multiplica * (COALESCE(v.icms_st, 0) + COALESCE(v.valor_ipi, 0)) / m.divide AS STIPI,
                           m.multiplica * (COALESCE(v.valor_pis, 0) + COALESCE(v.valor_cofins, 0)) / m.divide AS PIS_COFINS,
                           m.multiplica * COALESCE(v.desconto_item, 0) / m.divide AS DESCONTO,
                           m.multiplica * COALESCE(v.despesas_acessorias, 0) / m.divide AS DESPESAS_ACESSORIAS
                    FROM v_relacao_faturamento v
                    JOIN almoxarifado a ON a.codigo_almoxarifado = :codigo_almoxarifado
                    --@include currency_entries.sql
                    CROSS JOIN config_vorda c
                    JOIN linha ln ON ln.sequencial_linha = v.sequencial_linha
                    LEFT JOIN categoria_pedido cp ON cp.sequencial_categoria_pedido = v.categoria_saida
                    WHERE (:sequencial_pedido = 0 OR COALESCE(v.sequencial_pedido, 0) = :sequencial_pedido)
                      AND ((:Empresa = 1 AND v.codigo_empresa IN (SELECT l2.numero FROM clausula_in l2 WHERE l2.chave = 2))
                           OR :Empresa = 0)
                      AND (:p_codigo_representante = 0 OR COALESCE(v.codigo_representante, 0) = :p_codigo_representante)
                      AND ((:codigo_produto = 0 AND v.codigo_produto IS NOT NULL) OR v.codigo_produto = :codigo_produto)
                      AND v.data_faturamento >= trunc_dia(:p_data_inicial)
                      AND v.data_faturamento <= soma_dias(trunc_dia(:p_data_final), 0.99999)
                      AND ((:codigo_cliente = 0 AND v.codigo_cliente IS NOT NULL) OR v.codigo_cliente = :codigo_cliente)
                      AND (COALESCE(:cliente_matriz, '') = '' OR COALESCE(v.cgc_matriz_cliente, 'x') = :cliente_matriz)
                      AND ((:sequencial_linha = 1 AND v.sequencial_linha IN (SELECT l5.numero FROM clausula_in l5 WHERE l5.chave = 5))
                           OR :sequencial_linha = 0)
                      AND v.operacao_categoria IN (:VENDAS, :TRANSFERENCIA)
                      AND COALESCE(v.situacao_nota, ' ') NOT IN ('C', 'R')
                      AND (:sequencial_regiao_venda = 0 OR COALESCE(v.sequencial_regiao_venda, 0) = :sequencial_regiao_venda)
                      AND (:sequencial_tipo_cliente = 0 OR COALESCE(v.sequencial_tipo_cliente, 0) = :sequencial_tipo_cliente)
                      AND (:categoria_saida = 0 OR COALESCE(v.categoria_saida, 0) = :categoria_saida)
                      AND ((:TabelaPreco = 1 AND v.sequencial_tabela_preco IN (SELECT l4.numero FROM clausula_in l4 WHERE l4.chave = 4))
                           OR :TabelaPreco = 0)
                ) b
            ) d
        ) i
        GROUP BY i.CODIGO_PRODUTO, i.DESCRICAO_PRODUTO, i.CIFRA_CONVERSAO, i.UNIDADE, i.DESCRICAO_LINHA,
                 i.SEQUENCIAL_LINHA, i.CODIGO_PAIS_EMPRESA, i.MOEDA_NACIONAL, i.CODIGO_INDICE, i.NUMERO_TABELA, i.MD
        UNION ALL
        -- Returns and bonus items per line, from their sums per product and kind.
        SELECT r.SEQUENCIAL_LINHA, r.DESCRICAO_LINHA, r.CIFRA_CONVERSAO, r.NUMERO_TABELA,
               0, 0, 0, 0,
               arredonda(soma_exata(r.QUANTIDADE_DEV), 3),
               arredonda(soma_exata(r.PESO_DEV), 3),
               arredonda(soma_exata(r.TOTAL_VENDA_BRUTA_DEV), 3),
               arredonda(soma_exata(r.TOTAL_VENDA_DEV), 2)
        FROM (
            SELECT i.SEQUENCIAL_LINHA, i.DESCRICAO_LINHA, i.CIFRA_CONVERSAO, i.NUMERO_TABELA,
                   soma_exata(i.QUANTIDADE) AS QUANTIDADE_DEV,
                   soma_exata(i.PESO) AS PESO_DEV,
                   soma_exata(i.VENDA_BRUTA) AS TOTAL_VENDA_BRUTA_DEV,
                   soma_exata(arredonda(arredonda(i.VENDA_LIQUIDA_VENDA, 3), i.MD)) AS TOTAL_VENDA_DEV
    FROM (
                SELECT d.*,
                       CASE WHEN d.MEDIDA_ITEM = 0 THEN 0
                            WHEN d.VENDA_BRUTA = 0 THEN -d.FRETE
                            ELSE d.VENDA_BRUTA - d.FRETE - d.DEDUCOES END AS VENDA_LIQUIDA,
                       CASE WHEN d.MEDIDA_ITEM = 0 THEN 0
                            WHEN d.VENDA_BRUTA = 0 THEN -d.FRETE
                            ELSE d.VENDA_BRUTA - d.FRETE - d.DEDUCOES_VENDA END AS VENDA_LIQUIDA_VENDA
                FROM (
                    -- random() is never read.  A volatile call keeps PostgreSQL from
                    -- merging this level into the grouping above, where each per-item
                    -- figure would be worked out again for every sum that uses it;
                    -- SQLite merges the level all the same and drops the unread column.
                    SELECT b.*, random() AS SEM_FUSAO,
                           CASE WHEN b.UNIDADE <> 'KG' THEN b.QUANTIDADE ELSE b.PESO END AS MEDIDA_ITEM,
                           b.VENDA_BRUTA_TEMP + b.FRETE + b.STIPI + b.DESPESAS_ACESSORIAS AS VENDA_BRUTA,
                           --@include returns_deductions.sql
                    FROM (
                        SELECT v.codigo_produto AS CODIGO_PRODUTO,
                               v.descricao_produto AS DESCRICAO_PRODUTO,
                               m.cifra AS CIFRA_CONVERSAO,
                               v.codigo_unidade_medida AS UNIDADE,
                               ln.descricao AS DESCRICAO_LINHA,
                               ln.sequencial_linha AS SEQUENCIAL_LINHA,
                               c.codigo_pais_empresa AS CODIGO_PAIS_EMPRESA,
                               c.moeda_nacional AS MOEDA_NACIONAL,
                               v.codigo_indice AS CODIGO_INDICE,
                               CASE WHEN :LISTA_TABELA_PRECO = 1 THEN v.numero_tabela END AS NUMERO_TABELA,
                               CASE WHEN c.codigo_pais_empresa = 5860 AND c.moeda_nacional = v.codigo_indice THEN 0 ELSE 2 END AS MD,
                               CASE WHEN c.codigo_pais_empresa = 5860 AND c.moeda_nacional = v.codigo_indice THEN 0
                                    ELSE 3 END AS CD,
                               CASE WHEN c.codigo_pais_empresa = 5860 AND c.moeda_nacional = v.codigo_indice THEN 0
                                    WHEN c.codigo_pais_empresa = 5860 AND v.codigo_indice = 2 THEN 3
                                    ELSE 2 END AS PD,
                               'D' AS TIPO_DEVOLUCAO,
                               'DEVOLUÇÃO' AS DESCRICAO_TIPO,
                               COALESCE(v.quantidade_devolvida, 0.0) AS QUANTIDADE,
                               COALESCE(v.peso_devolvido, 0.0) AS PESO,
                               m.multiplica * v.valor_produto_item / m.divide AS VENDA_BRUTA_TEMP,
                               m.multiplica * v.comissao / m.divide AS COMISSAO,
                               m.multiplica * COALESCE(v.valor_frete, 0) / m.divide AS FRETE,
                               m.multiplica * COALESCE(v.valor_icms, 0) / m.divide AS ICMS,
                               m.multiplica * (COALESCE(v.icms_st, 0) + COALESCE(v.valor_ipi, 0)) / m.divide AS STIPI,
                               m.multiplica * (COALESCE(v.valor_pis, 0) + COALESCE(v.valor_cofins, 0)) / m.divide AS PIS_COFINS,
                               m.multiplica * COALESCE(v.desconto_item, 0) / m.divide AS DESCONTO,
                               m.multiplica * COALESCE(v.despesas_acessorias, 0) / m.divide AS DESPESAS_ACESSORIAS
                        FROM v_relacao_faturamento v
                        JOIN almoxarifado a ON a.codigo_almoxarifado = :codigo_almoxarifado
                        --@include currency_entries.sql
                        CROSS JOIN config_vorda c
                        JOIN linha ln ON ln.sequencial_linha = v.sequencial_linha
                        WHERE v.operacao_categoria = 'D'
                          AND (COALESCE(v.quantidade_devolvida, 0) <> 0 OR COALESCE(v.peso_devolvido, 0) <> 0)
                          AND (:sequencial_pedido = 0 OR COALESCE(v.sequencial_pedido, 0) = :sequencial_pedido)
                          AND (:codigo_cliente = 0 OR COALESCE(v.codigo_cliente, 0) = :codigo_cliente)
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
                        UNION ALL
                        SELECT v.codigo_produto AS CODIGO_PRODUTO,
                               v.descricao_produto AS DESCRICAO_PRODUTO,
                               m.cifra AS CIFRA_CONVERSAO,
                               v.codigo_unidade_medida AS UNIDADE,
                               ln.descricao AS DESCRICAO_LINHA,
                               ln.sequencial_linha AS SEQUENCIAL_LINHA,
                               c.codigo_pais_empresa AS CODIGO_PAIS_EMPRESA,
                               c.moeda_nacional AS MOEDA_NACIONAL,
                               v.codigo_indice AS CODIGO_INDICE,
                               CASE WHEN :LISTA_TABELA_PRECO = 1 THEN v.numero_tabela END AS NUMERO_TABELA,
                               CASE WHEN c.codigo_pais_empresa = 5860 AND c.moeda_nacional = v.codigo_indice THEN 0 ELSE 2 END AS MD,
                               CASE WHEN c.codigo_pais_empresa = 5860 AND c.moeda_nacional = v.codigo_indice THEN 0
                                    ELSE 3 END AS CD,
                               CASE WHEN c.codigo_pais_empresa = 5860 AND c.moeda_nacional = v.codigo_indice THEN 0
                                    WHEN c.codigo_pais_empresa = 5860 AND v.codigo_indice = 2 THEN 3
                                    ELSE 2 END AS PD,
                               '99' AS TIPO_DEVOLUCAO,
                               v.descricao_categoria AS DESCRICAO_TIPO,
                               COALESCE(v.quantidade_unitaria, 0.0) AS QUANTIDADE,
                               COALESCE(v.quantidade_peso, 0.0) AS PESO,
                               m.multiplica * v.valor_produto_item / m.divide AS VENDA_BRUTA_TEMP,
                               0.0 AS COMISSAO,
                               m.multiplica * COALESCE(v.valor_frete, 0) / m.divide AS FRETE,
                               m.multiplica * COALESCE(v.valor_icms, 0) / m.divide AS ICMS,
                               m.multiplica * (COALESCE(v.icms_st, 0) + COALESCE(v.valor_ipi, 0)) / m.divide AS STIPI,
                               m.multiplica * (COALESCE(v.valor_pis, 0) + COALESCE(v.valor_cofins, 0)) / m.divide AS PIS_COFINS,
                               m.multiplica * COALESCE(v.desconto_item, 0) / m.divide AS DESCONTO,
                               m.multiplica * COALESCE(v.despesas_acessorias, 0) / m.divide AS DESPESAS_ACESSORIAS
                        FROM v_relacao_faturamento v
                        JOIN almoxarifado a ON a.codigo_almoxarifado = :codigo_almoxarifado
                        --@include currency_entries.sql
                        CROSS JOIN config_vorda c
                        JOIN linha ln ON ln.sequencial_linha = v.sequencial_linha
                        WHERE v.operacao_categoria = 'B'
                          -- A bonus item always needs an order and a customer.
                          AND ((:sequencial_pedido = 0 AND v.sequencial_pedido IS NOT NULL) OR v.sequencial_pedido = :sequencial_pedido)
                          AND ((:codigo_cliente = 0 AND v.codigo_cliente IS NOT NULL) OR v.codigo_cliente = :codigo_cliente)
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
                    ) b
                ) d
            ) i
            GROUP BY i.CODIGO_PRODUTO, i.DESCRICAO_PRODUTO, i.CIFRA_CONVERSAO, i.UNIDADE, i.TIPO_DEVOLUCAO,
                     i.DESCRICAO_TIPO, i.DESCRICAO_LINHA, i.SEQUENCIAL_LINHA, i.CODIGO_PAIS_EMPRESA,
                     i.MOEDA_NACIONAL, i.CODIGO_INDICE, i.NUMERO_TABELA, i.MD
        ) r
        GROUP BY r.SEQUENCIAL_LINHA, r.DESCRICAO_LINHA, r.CIFRA_CONVERSAO, r.NUMERO_TABELA
    ) s
    GROUP BY s.SEQUENCIAL_LINHA, s.DESCRICAO_LINHA, s.CIFRA_CONVERSAO, s.NUMERO_TABELA
) f
ORDER BY f.DESCRICAO_LINHA NULLS LAST, f.SEQUENCIAL_LINHA NULLS LAST, f.NUMERO_TABELA NULLS LAST
