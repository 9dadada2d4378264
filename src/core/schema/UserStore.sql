-- The user's own records. Each table's key is a unique index, so that a keyed
-- write adds or updates exactly one row.
CREATE TABLE IF NOT EXISTS "toto予想" (
  "開催回" INTEGER NOT NULL,
  "toto番号" INTEGER NOT NULL,
  "勝" INTEGER,
  "分" INTEGER,
  "負" INTEGER,
  "memo1" TEXT,
  "memo2" TEXT,
  "自信度" TEXT,
  "ホーム" TEXT,
  "アウェイ" TEXT
);
CREATE UNIQUE INDEX IF NOT EXISTS "toto予想_PrimaryKey" ON "toto予想" ("開催回", "toto番号");

CREATE TABLE IF NOT EXISTS "toto購入金額" (
  "開催回" INTEGER NOT NULL,
  "購入金額" REAL,
  "総購入金額" INTEGER,
  "総払戻金額" INTEGER
);
CREATE UNIQUE INDEX IF NOT EXISTS "toto購入金額_PrimaryKey" ON "toto購入金額" ("開催回");

CREATE TABLE IF NOT EXISTS "AD" (
  "Advertiser" TEXT
);

CREATE TABLE IF NOT EXISTS "adcnt" (
  "id" INTEGER NOT NULL,
  "cnt" INTEGER
);
CREATE UNIQUE INDEX IF NOT EXISTS "adcnt_PrimaryKey" ON "adcnt" ("id");

-- A new installation shows the rotating advertisements and has counted no click.
INSERT INTO "AD" ("Advertiser") VALUES ('000');
INSERT INTO "adcnt" ("id", "cnt") VALUES (1, 0);
