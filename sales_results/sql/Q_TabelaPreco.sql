-- Price-table check of the report run: the tables in force with the typed
-- number.
SELECT t.descricao AS DESCRICAO,
       t.numero_tabela AS NUMERO_TABELA,
       t.sequencial_tabela_preco AS SEQUENCIAL_TABELA_PRECO
FROM tabela_preco t
WHERE t.numero_tabela = :Numero_Tabela
  AND t.cancelado = 0
ORDER BY t.descricao NULLS LAST, t.numero_tabela NULLS LAST
