-- random() is never read.  A volatile call keeps PostgreSQL from
-- merging this level into the grouping above, where each per-item
-- figure would be worked out again for every sum that uses it;
-- SQLite merges the level all the same and drops the unread column.
SELECT b.*, sem_fusao() AS SEM_FUSAO,
