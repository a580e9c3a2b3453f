-- Number and day arithmetic that the report's statements write the same way
-- on every engine.  Oracle's ROUND is half away from zero on the decimal
-- value, which is what round(numeric) does; a double is first turned into
-- the shortest decimal that reads back as it.

CREATE OR REPLACE FUNCTION vorda.arredonda(valor numeric, casas numeric)
RETURNS numeric LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
AS $$ SELECT round(valor, casas::integer) $$;

CREATE OR REPLACE FUNCTION vorda.arredonda(valor double precision, casas numeric)
RETURNS numeric LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
AS $$ SELECT round(valor::numeric, casas::integer) $$;

-- ROUND(n / d, casas) exactly: n / d alone keeps some twenty significant
-- digits, and a quotient a hair below a half would be cut onto it.  div()
-- is the exact quotient truncated toward zero, so
-- div(2n x 10^casas + sign(n) |d|, 2d) is n / d x 10^casas rounded half away
-- from zero, on either sign; dividing it by 10^casas is exact at the scale
-- a division keeps, and round() gives the result its casas places.  A zero
-- divisor gives null, as SQLite's division does.
-- Not STRICT: PostgreSQL inlines a STRICT SQL function only where its body
-- is strict as well, which a CASE is not, and a call that is not inlined
-- costs some microseconds; the report makes one per item and several per
-- row (a third of the analytic statement's time).  A null in any argument
-- still gives null, through the arithmetic.
CREATE OR REPLACE FUNCTION vorda.arredonda_quociente(numerador numeric, divisor numeric, casas numeric)
RETURNS numeric LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$
  SELECT CASE WHEN divisor = 0 THEN NULL
              ELSE round(div(2 * numerador * power(10::numeric, casas) + sign(numerador) * abs(divisor), 2 * divisor)
                         / power(10::numeric, casas), greatest(casas, 0)::integer) END
$$;

-- The exact product that arredonda_quociente divides; numeric products are
-- exact already (SQLite needs its own).
CREATE OR REPLACE FUNCTION vorda.produto_exato(a numeric, b numeric)
RETURNS numeric LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
AS $$ SELECT a * b $$;

CREATE OR REPLACE FUNCTION vorda.produto_exato(a numeric, b numeric, c numeric)
RETURNS numeric LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
AS $$ SELECT a * b * c $$;

-- a - b, which numeric works out exactly; SQLite needs its own for a
-- difference of cost totals past what a double holds.
CREATE OR REPLACE FUNCTION vorda.diferenca_exata(a numeric, b numeric)
RETURNS numeric LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
AS $$ SELECT a - b $$;

CREATE OR REPLACE FUNCTION vorda.trunc_dia(ts timestamp)
RETURNS timestamp LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
AS $$ SELECT date_trunc('day', ts) $$;

-- Fractional days, rounded to the nearest second (half away from zero).
CREATE OR REPLACE FUNCTION vorda.soma_dias(ts timestamp, dias double precision)
RETURNS timestamp LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
AS $$ SELECT ts + make_interval(secs => round((dias * 86400)::numeric)::double precision) $$;

CREATE OR REPLACE FUNCTION vorda.dias_entre(a timestamp, b timestamp)
RETURNS numeric LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
AS $$ SELECT extract(epoch FROM (a - b)) / 86400 $$;

-- Oracle TO_CHAR(n, '09'): sign position, then two digits at least.  Not
-- STRICT, for the reason given at arredonda_quociente (a null gives null).
CREATE OR REPLACE FUNCTION vorda.formata_09(n numeric)
RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$
  SELECT CASE WHEN round(n) < 0 THEN '-' ELSE ' ' END
      || CASE WHEN abs(round(n)) >= 100 THEN abs(round(n))::text
              ELSE lpad(abs(round(n))::text, 2, '0') END
$$;

CREATE OR REPLACE FUNCTION vorda.formata_09(n double precision)
RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$ SELECT vorda.formata_09(n::numeric) $$;

-- The money sums of the report.  On SQLite soma_exata keeps the sum of the
-- doubles exact; numeric sums are exact already, so here it is SUM itself,
-- built from the very support functions of sum(numeric) (window and
-- parallel forms included).
CREATE OR REPLACE AGGREGATE vorda.soma_exata(numeric) (
  SFUNC = numeric_avg_accum, STYPE = internal, FINALFUNC = numeric_sum,
  COMBINEFUNC = numeric_avg_combine, SERIALFUNC = numeric_avg_serialize,
  DESERIALFUNC = numeric_avg_deserialize,
  MSFUNC = numeric_avg_accum, MINVFUNC = numeric_accum_inv, MSTYPE = internal, MFINALFUNC = numeric_sum,
  PARALLEL = SAFE
);
