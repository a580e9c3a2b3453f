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
        --@include sales_item_sources.sql
        WHERE (:sequencial_pedido = 0 OR COALESCE(v.sequencial_pedido, 0) = :sequencial_pedido)
          AND ((:codigo_cliente = 0 AND v.codigo_cliente IS NOT NULL) OR v.codigo_cliente = :codigo_cliente)
          AND v.operacao_categoria IN (:VENDAS, :TRANSFERENCIA)
          AND COALESCE(v.situacao_nota, ' ') NOT IN ('C', 'R')
          --@include item_filters.sql
    ) b
) d
