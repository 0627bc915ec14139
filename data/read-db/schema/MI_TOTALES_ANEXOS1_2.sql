-- Partidas of the print definitions whose list rows keep their own sequence number when the
-- partida XML file's lists are renumbered. Empty for this form; a form that needs it adds rows.
CREATE TABLE MI_TOTALES_ANEXOS1_2 (
  NUM_PARTIDA LONG NOT NULL PRIMARY KEY
);
