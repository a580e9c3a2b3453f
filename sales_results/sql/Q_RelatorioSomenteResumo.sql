-- Billing summary per product line for the summary-only report: sales
-- (_FAT), returns and bonus items (_DEV), their difference and the header
-- texts.  Nets are rounded once per product; the returns' nets deduct only
-- commission, ICMS, PIS/COFINS and accessory expenses.
--
-- Sales, returns and bonus items are grouped per product and kind, then per
-- line (billing_summary_lines.sql), so a line with only sales or only returns
-- is present too.
SELECT f.SEQUENCIAL_LINHA, f.DESCRICAO_LINHA, f.CIFRA_CONVERSAO, f.NUMERO_TABELA,
       f.QUANTIDADE_FAT, f.PESO_FAT, f.TOTAL_VENDA_BRUTA_FAT, f.TOTAL_VENDA_FAT_PRODUTO AS TOTAL_VENDA_FAT,
       f.QUANTIDADE_DEV, f.PESO_DEV, f.TOTAL_VENDA_BRUTA_DEV, f.TOTAL_VENDA_DEV_REDUZIDA AS TOTAL_VENDA_DEV,
       f.QUANTIDADE_FAT - f.QUANTIDADE_DEV AS QUANTIDADE_LIQUIDA,
       f.PESO_FAT - f.PESO_DEV AS PESO_LIQUIDO,
       f.TOTAL_VENDA_BRUTA_FAT - f.TOTAL_VENDA_BRUTA_DEV AS TOTAL_VENDA_BRUTA,
       f.TOTAL_VENDA_FAT_PRODUTO - f.TOTAL_VENDA_DEV_REDUZIDA AS TOTAL_VENDA_LIQUIDA,
       -- Always per unit of weight, whatever the unit of the products.
       CASE WHEN f.PESO_FAT - f.PESO_DEV <= 0 THEN 0
            ELSE (f.TOTAL_VENDA_BRUTA_FAT - f.TOTAL_VENDA_BRUTA_DEV) / (f.PESO_FAT - f.PESO_DEV) END AS TOTAL_MEDIO_BRUTO,
       CASE WHEN f.PESO_LIQUIDO_TODOS <= 0 THEN 0
            ELSE f.VENDA_BRUTA_TODOS / f.PESO_LIQUIDO_TODOS END AS TOTAL_MEDIO_BRUTO_GERAL,
       --@include sales_header_captions.sql
       :p_data_inicial AS P_DATA_INICIAL, :p_data_final AS P_DATA_FINAL
FROM (
    --@include billing_summary_lines.sql
) f
ORDER BY f.DESCRICAO_LINHA NULLS LAST, f.SEQUENCIAL_LINHA NULLS LAST, f.NUMERO_TABELA NULLS LAST
