-- The items both synthetic sales data sets read: sales with a customer,
-- with their per-item figures, total cost and net sale.  They differ only in
-- how they group them (per product, or per customer and product).
SELECT d.*,
       arredonda_quociente(produto_exato(d.MULTIPLICADOR, d.CUSTO_UNITARIO, d.MEDIDA_ITEM), d.DIVISOR, 4) AS CUSTO_TOTAL,
       --@include item_net.sql
FROM (
    --@include item_barrier.sql
           --@include sales_item_figures.sql
    FROM (
        SELECT v.codigo_produto AS CODIGO_PRODUTO,
               v.descricao_produto AS DESCRICAO_PRODUTO,
               m.cifra AS CIFRA_CONVERSAO,
               v.codigo_unidade_medida AS UNIDADE,
               COALESCE(CAST(v.codigo_cliente AS VARCHAR(20)), '') || ' - '
                 || COALESCE(v.nome_fantasia_cliente, '') AS DESCRICAO_CLIENTE,
               --@include item_currency_columns.sql
               --@include sales_item_measure.sql
               --@include item_amounts.sql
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
        WHERE (:sequencial_pedido = 0 OR COALESCE(v.sequencial_pedido, 0) = :sequencial_pedido)
          AND ((:codigo_cliente = 0 AND v.codigo_cliente IS NOT NULL) OR v.codigo_cliente = :codigo_cliente)
          AND v.operacao_categoria IN (:VENDAS, :TRANSFERENCIA)
          AND COALESCE(v.situacao_nota, ' ') NOT IN ('C', 'R')
          --@include item_filters.sql
    ) b
) d
