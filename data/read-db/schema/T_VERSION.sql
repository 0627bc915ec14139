-- Version of the database design: the largest NUMERO is the version.
CREATE TABLE T_VERSION (
  NUMERO LONG NOT NULL PRIMARY KEY
);
