-- A sale's quantity and weight, each counting one unit on a complement
-- invoice without it.
--@include sales_item_quantity.sql
    AS QUANTIDADE,
--@include sales_item_weight.sql
    AS PESO,
