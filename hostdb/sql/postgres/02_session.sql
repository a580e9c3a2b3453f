-- Session state and clock of the host database.  The current company is a
-- setting of the session, so every connection has its own.

CREATE OR REPLACE FUNCTION vorda.get_empresa()
RETURNS integer LANGUAGE sql STABLE PARALLEL SAFE
AS $$ SELECT coalesce(nullif(current_setting('vorda.empresa', true), ''), '1')::integer $$;

CREATE OR REPLACE FUNCTION vorda.set_empresa(codigo numeric)
RETURNS integer LANGUAGE plpgsql VOLATILE PARALLEL UNSAFE
AS $$
BEGIN
  IF codigo IS NULL THEN
    RAISE EXCEPTION 'Empresa não informada.';
  END IF;
  PERFORM set_config('vorda.empresa', round(codigo)::bigint::text, false);
  RETURN round(codigo)::integer;
END
$$;

CREATE OR REPLACE FUNCTION vorda.permissao_empresa(codigo numeric)
RETURNS integer LANGUAGE sql STABLE PARALLEL SAFE
AS $$
  SELECT CASE WHEN EXISTS (SELECT 1 FROM vorda.empresas_permitidas
                            WHERE codigo_empresa = codigo::integer) THEN 1 ELSE 0 END
$$;

-- The server clock moved by the setting SYSDATE_SHIFT_DAYS (fractional
-- days), so that tests can pretend to run on another day.  The setting is
-- checked by its pattern rather than by catching a failed cast: a block
-- with an exception handler starts a subtransaction, which a parallel
-- worker cannot, and the report's statements call this per currency.
CREATE OR REPLACE FUNCTION vorda.sysdate()
RETURNS timestamp LANGUAGE plpgsql VOLATILE PARALLEL SAFE
AS $$
DECLARE
  texto text;
  deslocamento double precision := 0;
BEGIN
  SELECT valor INTO texto FROM vorda.host_config WHERE nome = 'SYSDATE_SHIFT_DAYS';
  IF texto IS NOT NULL THEN
    IF btrim(texto) !~ '^[+-]?([0-9]+([.][0-9]*)?|[.][0-9]+)([eE][+-]?[0-9]+)?$' THEN
      RAISE EXCEPTION 'SYSDATE_SHIFT_DAYS inválido: ''%''', texto;
    END IF;
    deslocamento := btrim(texto)::double precision;
  END IF;
  RETURN date_trunc('second', clock_timestamp()::timestamp)
       + make_interval(secs => round((deslocamento * 86400)::numeric)::double precision);
END
$$;

CREATE OR REPLACE FUNCTION vorda.usuario()
RETURNS text LANGUAGE sql STABLE PARALLEL SAFE
AS $$ SELECT session_user::text $$;

-- The session's language and formats are the server's; nothing to set.
CREATE OR REPLACE FUNCTION vorda.set_nls_parameters()
RETURNS integer LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$ SELECT 0 $$;

-- Enables the application role.  The password is checked against its
-- SHA-256 digest in host_config (ROLE_PASSWORD_HASH, hexadecimal); the
-- password itself is stored nowhere.
CREATE OR REPLACE FUNCTION vorda.habilita_papel(senha text)
RETURNS integer LANGUAGE plpgsql VOLATILE
AS $$
DECLARE
  esperado text;
BEGIN
  SELECT valor INTO esperado FROM vorda.host_config WHERE nome = 'ROLE_PASSWORD_HASH';
  IF esperado IS NULL THEN
    RAISE EXCEPTION 'Senha do papel da aplicação não configurada.';
  END IF;
  IF senha IS NULL OR encode(sha256(convert_to(senha, 'UTF8')), 'hex') <> lower(btrim(esperado)) THEN
    RAISE EXCEPTION 'Senha do papel da aplicação inválida.';
  END IF;
  IF EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'vorda_user') THEN
    EXECUTE 'SET ROLE vorda_user';
  END IF;
  RETURN 0;
END
$$;

-- The list table and the session rows of a connection.  Both live in
-- settings of the session, read through views of the names the library
-- uses, and are changed only through the functions below: a report must run
-- on a read-only standby, where not even a temporary table can be written,
-- and a setting is private to its session as a temporary table was.  A
-- setting changed in a transaction that rolls back goes back with it.
-- Each setting holds a JSON array of rows.
CREATE OR REPLACE VIEW vorda.clausula_in AS
  SELECT l.chave, l.numero, l.data, l.caracter
    FROM jsonb_to_recordset(coalesce(nullif(current_setting('vorda.clausula_in', true), ''), '[]')::jsonb)
         AS l(chave integer, numero numeric, data timestamp(0), caracter text);

CREATE OR REPLACE VIEW vorda.vorda_session AS
  SELECT s.name, s.c_value, s.n_value
    FROM jsonb_to_recordset(coalesce(nullif(current_setting('vorda.vorda_session', true), ''), '[]')::jsonb)
         AS s(name text, c_value text, n_value numeric);

-- The rows of a setting, as a JSON array.
CREATE OR REPLACE FUNCTION vorda.linhas_da_sessao(nome text)
RETURNS jsonb LANGUAGE sql STABLE PARALLEL SAFE
AS $$ SELECT coalesce(nullif(current_setting(nome, true), ''), '[]')::jsonb $$;

-- Keeps of a setting's rows those the JSON path `mantem` selects (its
-- variables in `valores`); returns the number of rows removed.
CREATE OR REPLACE FUNCTION vorda.mantem_linhas_da_sessao(nome text, mantem jsonpath, valores jsonb)
RETURNS integer LANGUAGE plpgsql VOLATILE PARALLEL UNSAFE
AS $$
DECLARE
  linhas jsonb := vorda.linhas_da_sessao(nome);
  restantes jsonb := jsonb_path_query_array(linhas, mantem, valores);
BEGIN
  PERFORM set_config(nome, restantes::text, false);
  RETURN jsonb_array_length(linhas) - jsonb_array_length(restantes);
END
$$;

-- Adds one row to a setting's rows; returns 1.
CREATE OR REPLACE FUNCTION vorda.acrescenta_linha_da_sessao(nome text, linha jsonb)
RETURNS integer LANGUAGE sql VOLATILE PARALLEL UNSAFE
AS $$ SELECT 1 FROM set_config(nome, (vorda.linhas_da_sessao(nome) || jsonb_build_array(linha))::text, false) $$;

-- Clears one key of the list; a key without rows is no error.  Returns the
-- number of rows removed.
CREATE OR REPLACE FUNCTION vorda.limpa_clausula_in(p_chave numeric)
RETURNS integer LANGUAGE sql VOLATILE PARALLEL UNSAFE
AS $$ SELECT vorda.mantem_linhas_da_sessao('vorda.clausula_in', '$[*] ? (@.chave != $chave)',
                                           jsonb_build_object('chave', p_chave)) $$;

-- Adds one row to the list: the key, and the value in the one column its
-- kind goes to (the others null).
CREATE OR REPLACE FUNCTION vorda.insere_clausula_in(p_chave numeric, p_numero numeric,
                                                    p_data timestamp, p_caracter text)
RETURNS integer LANGUAGE plpgsql VOLATILE PARALLEL UNSAFE
AS $$
BEGIN
  IF p_chave IS NULL THEN
    RAISE EXCEPTION 'Chave da lista não informada.';
  END IF;
  RETURN vorda.acrescenta_linha_da_sessao('vorda.clausula_in',
           jsonb_build_object('chave', round(p_chave)::integer, 'numero', p_numero,
                              'data', date_trunc('second', p_data), 'caracter', p_caracter));
END
$$;

-- The host's parameter rows for the library, written on the connection it
-- hands over, and their removal by name prefix once the library has read
-- them.  Each returns the number of rows written or removed.
CREATE OR REPLACE FUNCTION vorda.insere_vorda_session(p_name text, p_c_value text, p_n_value numeric)
RETURNS integer LANGUAGE sql VOLATILE PARALLEL UNSAFE
AS $$ SELECT vorda.acrescenta_linha_da_sessao('vorda.vorda_session',
               jsonb_build_object('name', p_name, 'c_value', p_c_value, 'n_value', p_n_value)) $$;

CREATE OR REPLACE FUNCTION vorda.apaga_vorda_session(p_prefixo text)
RETURNS integer LANGUAGE sql VOLATILE PARALLEL UNSAFE
AS $$ SELECT vorda.mantem_linhas_da_sessao('vorda.vorda_session', '$[*] ? (!(@.name starts with $prefixo))',
                                           jsonb_build_object('prefixo', p_prefixo)) $$;

-- A volatile function that a parallel worker may run: among a sub-select's
-- columns it keeps the planner from merging that level into the one above
-- (random() would too, but it keeps the whole statement in one process).
CREATE OR REPLACE FUNCTION vorda.sem_fusao()
RETURNS integer LANGUAGE sql VOLATILE PARALLEL SAFE
AS $$ SELECT 0 $$;

-- How fresh this server's data is.  On a primary (and on SQLite) the data
-- is current: no time, receiving, no lag.  On a standby: the time of the
-- last transaction replayed, whether it is receiving from its primary, and
-- how far replay is behind what it has received, in seconds (0 when it has
-- replayed everything it received).
CREATE OR REPLACE FUNCTION vorda.replica_dados_ate()
RETURNS timestamp LANGUAGE sql VOLATILE PARALLEL SAFE
AS $$ SELECT CASE WHEN pg_is_in_recovery() THEN pg_last_xact_replay_timestamp()::timestamp(0) END $$;

CREATE OR REPLACE FUNCTION vorda.replica_recebendo()
RETURNS integer LANGUAGE sql VOLATILE PARALLEL SAFE
AS $$
  SELECT CASE WHEN NOT pg_is_in_recovery() THEN 1
              WHEN EXISTS (SELECT 1 FROM pg_stat_wal_receiver WHERE status = 'streaming') THEN 1
              ELSE 0 END
$$;

CREATE OR REPLACE FUNCTION vorda.replica_atraso_segundos()
RETURNS numeric LANGUAGE sql VOLATILE PARALLEL SAFE
AS $$
  SELECT CASE WHEN NOT pg_is_in_recovery() THEN 0
              WHEN pg_last_wal_receive_lsn() IS NULL OR pg_last_wal_replay_lsn() >= pg_last_wal_receive_lsn() THEN 0
              ELSE greatest(0, round(extract(epoch FROM (clock_timestamp() - pg_last_xact_replay_timestamp()))::numeric))
         END
$$;
