-- Error texts for users, and the accounting inconsistencies.  The rules of
-- mensagem_erro are those of the SQLite version (hostdb/ErrorMessage.cpp):
-- keep the two in step.

CREATE OR REPLACE FUNCTION vorda.mensagem_erro(texto text)
RETURNS text LANGUAGE plpgsql IMMUTABLE STRICT
AS $$
DECLARE
  pos integer := strpos(texto, 'Não há cotação');
  prefixo constant text := '^\s*(ERROR|ERRO|FATAL|PANIC|ORA-\d{5}|PLS-\d{5}|SQLite error( \d+)?)\s*:\s*';
  linha text;
BEGIN
  IF pos > 0 THEN
    RETURN btrim(split_part(substr(texto, pos), E'\n', 1), E' \t\r');
  END IF;
  IF texto ~* ('server closed the connection|no connection to the server|could not connect'
               '|terminating connection|connection to server|ORA-0311[34]|ORA-03135|ORA-12541') THEN
    RETURN 'A conexão com o banco de dados foi perdida.';
  END IF;
  IF texto ~* 'unique constraint|duplicate key|ORA-00001' THEN
    RETURN 'Registro duplicado: já existe um registro com esta chave.';
  END IF;
  IF texto ~* 'foreign key|ORA-0229[12]' THEN
    RETURN 'Registro relacionado a outros dados: a operação não é permitida.';
  END IF;
  IF texto ~* 'not[ -]null constraint|ORA-0140[07]' THEN
    RETURN 'Campo obrigatório não preenchido.';
  END IF;
  IF texto ~* 'division by zero|divisor is equal to zero|ORA-01476' THEN
    RETURN 'Divisão por zero.';
  END IF;
  FOREACH linha IN ARRAY string_to_array(texto, E'\n') LOOP
    WHILE linha ~* prefixo LOOP
      linha := regexp_replace(linha, prefixo, '', 'i');
    END LOOP;
    linha := btrim(linha, E' \t\r');
    IF linha <> '' THEN
      RETURN linha;
    END IF;
  END LOOP;
  RETURN '';
END
$$;

-- Records the inconsistencies of the failed accounting run.
CREATE OR REPLACE FUNCTION vorda.grava_inconsistencia()
RETURNS integer LANGUAGE plpgsql VOLATILE
AS $$
DECLARE
  n integer;
BEGIN
  INSERT INTO vorda_fis.inconsistencia_contabilizacao
         (codigo_empresa, data, chave, especie, documento, descricao_erro)
  SELECT codigo_empresa, data, chave, especie, documento, descricao_erro
    FROM vorda_fis.inconsistencia_pendente;
  GET DIAGNOSTICS n = ROW_COUNT;
  RETURN n;
END
$$;

CREATE OR REPLACE FUNCTION vorda.zera_inconsistencia()
RETURNS integer LANGUAGE plpgsql VOLATILE
AS $$
DECLARE
  n integer;
BEGIN
  DELETE FROM vorda_fis.inconsistencia_pendente;
  GET DIAGNOSTICS n = ROW_COUNT;
  RETURN n;
END
$$;
