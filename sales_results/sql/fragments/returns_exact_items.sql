-- The returns and bonus items both synthetic returns listings read, with
-- their gross: the commission and the discount converted exact, not rounded
-- per item as in Q_Devolucoes and Q_Total.
--@include item_barrier.sql
       --@include returns_item_gross.sql
FROM (
    SELECT r.*,
           r.MULTIPLICADOR * r.COMISSAO_ITEM / r.DIVISOR AS COMISSAO,
           r.MULTIPLICADOR * r.DESCONTO_ITEM / r.DIVISOR AS DESCONTO
    --@include returns_bonus_items.sql
) b
