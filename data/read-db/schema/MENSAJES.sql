-- The user texts of the main program: one row per message number of a group, in both
-- languages. A number appears once per group.
CREATE TABLE MENSAJES (
  OBJETO TEXT(50) NOT NULL COLLATE JET,
  CODIGO LONG NOT NULL,
  TXT_CAS LONGTEXT COLLATE JET NOT NULL,
  TXT_EUS LONGTEXT COLLATE JET NOT NULL,
  PRIMARY KEY (OBJETO, CODIGO)
);
