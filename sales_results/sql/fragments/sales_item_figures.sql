-- A sold item is measured by its units, or by its weight when sold by the
-- kilogram; its gross carries freight, ST/IPI and expenses, and its
-- deductions are every tax, the commission and the discount.
CASE WHEN b.UNIDADE <> 'KG' THEN b.QUANTIDADE ELSE b.PESO END AS MEDIDA_ITEM,
b.VENDA_BRUTA_TEMP + b.FRETE + b.STIPI + b.DESPESAS_ACESSORIAS AS VENDA_BRUTA,
b.COMISSAO + b.ICMS + b.PIS_COFINS + b.STIPI + b.DESCONTO + b.DESPESAS_ACESSORIAS AS DEDUCOES
