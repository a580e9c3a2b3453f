-- Session state and clock of the host database.  The current company is a
-- setting of the session, so every connection has its own.

CREATE OR REPLACE FUNCTION vorda.get_empresa()
RETURNS integer LANGUAGE sql STABLE
AS $$ SELECT coalesce(nullif(current_setting('vorda.empresa', true), ''), '1')::integer $$;

CREATE OR REPLACE FUNCTION vorda.set_empresa(codigo numeric)
RETURNS integer LANGUAGE plpgsql VOLATILE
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
RETURNS integer LANGUAGE sql STABLE
AS $$
  SELECT CASE WHEN EXISTS (SELECT 1 FROM vorda.empresas_permitidas
                            WHERE codigo_empresa = codigo::integer) THEN 1 ELSE 0 END
$$;

-- The server clock moved by the setting SYSDATE_SHIFT_DAYS (fractional
-- days), so that tests can pretend to run on another day.
CREATE OR REPLACE FUNCTION vorda.sysdate()
RETURNS timestamp LANGUAGE plpgsql VOLATILE
AS $$
DECLARE
  texto text;
  deslocamento double precision := 0;
BEGIN
  SELECT valor INTO texto FROM vorda.host_config WHERE nome = 'SYSDATE_SHIFT_DAYS';
  IF texto IS NOT NULL THEN
    BEGIN
      deslocamento := btrim(texto)::double precision;
    EXCEPTION WHEN others THEN
      RAISE EXCEPTION 'SYSDATE_SHIFT_DAYS inválido: ''%''', texto;
    END;
  END IF;
  RETURN date_trunc('second', clock_timestamp()::timestamp)
       + make_interval(secs => round((deslocamento * 86400)::numeric)::double precision);
END
$$;

CREATE OR REPLACE FUNCTION vorda.usuario()
RETURNS text LANGUAGE sql STABLE
AS $$ SELECT session_user::text $$;

-- The session's language and formats are the server's; nothing to set.
CREATE OR REPLACE FUNCTION vorda.set_nls_parameters()
RETURNS integer LANGUAGE sql IMMUTABLE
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
