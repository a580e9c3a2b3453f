-- The application role, where the deployment created it, gets what the
-- report's statements need: the host schemas, their tables and functions.
DO $$
BEGIN
  IF EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'vorda_user') THEN
    GRANT USAGE ON SCHEMA vorda, vorda_fis, vorda_fin, vorda_ven, vorda_mat TO vorda_user;
    GRANT SELECT, INSERT, UPDATE, DELETE
       ON ALL TABLES IN SCHEMA vorda, vorda_fis, vorda_fin, vorda_ven, vorda_mat TO vorda_user;
    GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA vorda TO vorda_user;
  END IF;
END
$$;
