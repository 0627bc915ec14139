-- Logical record locks of network mode: one row per lock. The key refuses a second row
-- for the same object and value, which is how a lock held by another user shows up.
CREATE TABLE BLOQUEOS (
  OBJETO TEXT(50) NOT NULL COLLATE JET,
  VALOR TEXT(255) NOT NULL COLLATE JET,
  USUARIO TEXT(255) NOT NULL COLLATE JET,
  PRIMARY KEY (OBJETO, VALOR)
);
-- A user's locks are dropped together.
CREATE INDEX BLOQUEOS_USUARIO ON BLOQUEOS (USUARIO);
