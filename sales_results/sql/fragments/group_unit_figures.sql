-- A row's unit figures over its items (i): the unit cost, total cost per
-- measure to 4 places; the average weight per unit to 2; the price, gross
-- per measure to the price decimals.  Each is 0 where its amount or its
-- divisor is 0.
CASE WHEN soma_exata(i.CUSTO_TOTAL) = 0 THEN 0
     WHEN i.UNIDADE <> 'KG' AND soma_exata(i.QUANTIDADE) <> 0 THEN arredonda_quociente(soma_exata(i.CUSTO_TOTAL), soma_exata(i.QUANTIDADE), 4)
     WHEN (i.UNIDADE = 'KG' OR i.UNIDADE IS NULL) AND soma_exata(i.PESO) <> 0 THEN arredonda_quociente(soma_exata(i.CUSTO_TOTAL), soma_exata(i.PESO), 4)
     ELSE 0 END AS CUSTO,
CASE WHEN soma_exata(i.PESO) = 0 OR soma_exata(i.QUANTIDADE) = 0 THEN 0
     ELSE arredonda_quociente(soma_exata(i.PESO), soma_exata(i.QUANTIDADE), 2) END AS PESO_MEDIO,
CASE WHEN soma_exata(i.VENDA_BRUTA) = 0 THEN 0
     WHEN i.UNIDADE <> 'KG' AND soma_exata(i.QUANTIDADE) <> 0
       THEN arredonda_quociente(soma_exata(i.VENDA_BRUTA), soma_exata(i.QUANTIDADE), i.PD)
     WHEN (i.UNIDADE = 'KG' OR i.UNIDADE IS NULL) AND soma_exata(i.PESO) <> 0
       THEN arredonda_quociente(soma_exata(i.VENDA_BRUTA), soma_exata(i.PESO), i.PD)
     ELSE 0 END AS PRECO,
