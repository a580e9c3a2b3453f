-- Quotations and average costs.  A quotation is the value of one unit of a
-- currency in the national currency; the rate of a day is the latest
-- quotation on or before it, and the national currency is worth 1.  Codes
-- arrive as numeric (whatever the caller bound) and are cast to integer
-- before they meet the indexed columns.

CREATE OR REPLACE FUNCTION vorda.cotacao_do_dia(codigo numeric, dia timestamp)
RETURNS numeric LANGUAGE sql STABLE PARALLEL SAFE
AS $$
  SELECT CASE
    WHEN codigo = (SELECT moeda_nacional FROM vorda.config_vorda LIMIT 1) THEN 1::numeric
    ELSE (SELECT valor FROM vorda_fin.cotacao
           WHERE codigo_indice = codigo::integer
             AND data < date_trunc('day', dia) + interval '1 day'
           ORDER BY data DESC LIMIT 1)
  END
$$;

-- A missing rate stops the statement: a report with silently missing
-- amounts is worse than a clear error naming the currency and the day.
CREATE OR REPLACE FUNCTION vorda.cotacao_exigida(codigo numeric, dia timestamp)
RETURNS numeric LANGUAGE plpgsql STABLE PARALLEL SAFE
AS $$
DECLARE
  taxa numeric := vorda.cotacao_do_dia(codigo, dia);
  simbolo text;
BEGIN
  IF taxa IS NULL THEN
    SELECT cifra INTO simbolo FROM vorda_fin.indice WHERE codigo_indice = codigo::integer;
    RAISE EXCEPTION '%', 'Não há cotação da moeda ' || round(codigo)::bigint
      || coalesce(' (' || simbolo || ')', '') || ' para o dia ' || to_char(dia, 'DD/MM/YYYY') || '.';
  END IF;
  RETURN taxa;
END
$$;

-- Its date check catches a failed conversion, which starts a
-- subtransaction: restricted to the leader of a parallel plan.  The form
-- calls it, never a report statement.
CREATE OR REPLACE FUNCTION vorda.valor_indice(codigo numeric, data_texto text)
RETURNS numeric LANGUAGE plpgsql STABLE STRICT PARALLEL RESTRICTED
AS $$
DECLARE
  dia timestamp;
BEGIN
  BEGIN
    IF data_texto !~ '^\d{2}/\d{2}/\d{4}( \d{2}:\d{2}:\d{2})?$' THEN
      RAISE EXCEPTION 'bad format';
    END IF;
    dia := make_date(substr(data_texto, 7, 4)::integer, substr(data_texto, 4, 2)::integer,
                     substr(data_texto, 1, 2)::integer);
  EXCEPTION WHEN others THEN
    RAISE EXCEPTION 'Data inválida: ''%''', data_texto;
  END;
  RETURN vorda.cotacao_do_dia(codigo, dia);
END
$$;

-- Factor from one currency into another: by the rates of a day, or, with
-- a quotation value instead of a day, today's rate of the source divided
-- by that value.
CREATE OR REPLACE FUNCTION vorda.conversao_moedas2(origem numeric, destino numeric,
                                                   data_cotacao timestamp, valor_cotacao numeric)
RETURNS numeric LANGUAGE plpgsql STABLE PARALLEL SAFE
AS $$
DECLARE
  dia timestamp;
BEGIN
  IF origem IS NULL OR destino IS NULL THEN
    RETURN NULL;
  END IF;
  IF origem = destino THEN
    RETURN 1;
  END IF;
  IF data_cotacao IS NULL AND valor_cotacao IS NOT NULL THEN
    IF valor_cotacao = 0 THEN
      RAISE EXCEPTION 'O valor da cotação deve ser diferente de zero.';
    END IF;
    RETURN vorda.cotacao_exigida(origem, vorda.sysdate()) / valor_cotacao;
  END IF;
  dia := coalesce(data_cotacao, vorda.sysdate());
  RETURN vorda.cotacao_exigida(origem, dia) / vorda.cotacao_exigida(destino, dia);
END
$$;

-- Unit cost of the latest row on or before the billing day; the weight is
-- part of the host's signature and not used.
CREATE OR REPLACE FUNCTION vorda.custo_medio_composto(p_produto numeric, p_data timestamp, p_empresa numeric,
                                                      p_almoxarifado numeric, p_peso numeric)
RETURNS numeric LANGUAGE sql STABLE PARALLEL SAFE
AS $$
  SELECT c.custo_unitario FROM vorda_mat.custo_medio c
   WHERE c.sequencial_produto = p_produto::integer
     AND c.codigo_empresa = p_empresa::integer
     AND c.codigo_almoxarifado = p_almoxarifado::integer
     AND c.data < date_trunc('day', p_data) + interval '1 day'
   ORDER BY c.data DESC LIMIT 1
$$;
