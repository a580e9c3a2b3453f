-- The deductions of a return or bonus item: the reduced set of its own net
-- (neither ST/IPI nor the discount), and the sale set for the totals set
-- against the sales.  An absent commission deducts nothing, so the item's
-- net still counts, as its gross, taxes and cost do.
COALESCE(b.COMISSAO, 0) + b.ICMS + b.PIS_COFINS + b.DESPESAS_ACESSORIAS AS DEDUCOES,
COALESCE(b.COMISSAO, 0) + b.ICMS + b.PIS_COFINS + b.STIPI + b.DESCONTO + b.DESPESAS_ACESSORIAS AS DEDUCOES_VENDA
