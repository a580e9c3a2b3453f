JOIN (SELECT ind.codigo_indice,
             CASE WHEN :FILTRA_MOEDA = 1 THEN 1.0
                  ELSE conversao_moedas2(ind.codigo_indice, CAST(:CODIGO_MOEDA AS INTEGER),
                                         :DATA_COTACAO, :VALOR_COTACAO) END AS fator,
             (SELECT MAX(alvo.cifra) FROM indice alvo WHERE alvo.codigo_indice = :CODIGO_MOEDA) AS cifra
      FROM indice ind
      WHERE ind.codigo_indice = :CODIGO_MOEDA OR :FILTRA_MOEDA = 0) m
  ON m.codigo_indice = v.codigo_indice
