-- The season data store. The vendor's saved queries are the views at the end.
CREATE TABLE "開催回" ("開催回" INTEGER NOT NULL, "年" INTEGER NOT NULL);

CREATE TABLE "totoマスタ" (
  "開催回" INTEGER PRIMARY KEY,
  "販売期間" TEXT, "結果発表" TEXT,
  "賞金1" REAL, "賞金2" REAL, "賞金3" REAL,
  "口数1" INTEGER, "口数2" INTEGER, "口数3" INTEGER
);

CREATE TABLE "totoカードマスタ" (
  "開催回" INTEGER NOT NULL, "toto番号" INTEGER NOT NULL,
  "ホーム" TEXT, "アウェイ" TEXT, "競技場" TEXT, "ディビジョン" INTEGER,
  "H期待度" REAL, "A期待度" REAL,
  "勝" INTEGER, "分" INTEGER, "負" INTEGER, "くじ除外" INTEGER,
  PRIMARY KEY ("開催回", "toto番号")
);

CREATE TABLE "保有年" ("年" TEXT PRIMARY KEY, "回FR" INTEGER, "回to" INTEGER);

CREATE TABLE "チームマスタ" ("略称" TEXT PRIMARY KEY, "code" INTEGER, "brio指数" INTEGER);

CREATE TABLE "チームマスタV2" (
  "年" TEXT NOT NULL, "略称" TEXT NOT NULL, "ディビジョン" INTEGER, "code" INTEGER,
  PRIMARY KEY ("年", "略称")
);

CREATE TABLE "成績" (
  "年" TEXT NOT NULL, "チーム名" TEXT NOT NULL, "ディビジョン" INTEGER,
  "ホームアウエイ" TEXT, "ステージ" INTEGER, "節" INTEGER, "開催日" TEXT,
  "相手チーム名" TEXT, "競技場" TEXT,
  "勝負" INTEGER, "延長フラグ" INTEGER, "得点" INTEGER, "失点" INTEGER
);
CREATE INDEX "成績_team" ON "成績" ("チーム名", "年");

CREATE TABLE "年間成績" (
  "年" TEXT NOT NULL, "チーム名" TEXT NOT NULL, "ディビジョン" INTEGER, "ステージ" INTEGER,
  "順位" INTEGER, "勝" INTEGER, "分" INTEGER, "負" INTEGER, "勝率" REAL
);
CREATE INDEX "年間成績_team" ON "年間成績" ("年", "チーム名");

CREATE TABLE "広告掲載" (
  "Advertiser" TEXT PRIMARY KEY, "Fname" TEXT, "Url" TEXT, "Caption" TEXT,
  "rcolor" INTEGER, "gcolor" INTEGER, "bcolor" INTEGER
);

CREATE TABLE "広告掲載000" (
  "seqno" INTEGER PRIMARY KEY, "fname" TEXT, "Url" TEXT, "Caption" TEXT,
  "rcolor" INTEGER, "gcolor" INTEGER, "bcolor" INTEGER
);

CREATE TABLE "予想MODE" ("mode" INTEGER);
CREATE TABLE "予想TBL" (
  "mode" INTEGER, "yoso" INTEGER, "div" INTEGER, "jyuni" INTEGER,
  "Y1" INTEGER, "Y0" INTEGER, "Y2" INTEGER
);

CREATE TABLE "spread25" (
  "fname" TEXT NOT NULL, "sname" TEXT NOT NULL,
  "loopcol" REAL, "Hcol" REAL, "Hrow" REAL, "Gtakasa" REAL, "MaxRow" REAL,
  "Col1" REAL, "Col2" REAL, "col3" REAL, "col4" REAL, "col5" REAL, "col6" REAL, "col7" REAL, "col8" REAL, "col9" REAL, "col10" REAL, "col11" REAL, "col12" REAL, "col13" REAL, "col14" REAL, "col15" REAL, "col16" REAL, "col17" REAL, "col18" REAL, "col19" REAL, "col20" REAL, "col21" REAL, "col22" REAL, "col23" REAL, "col24" REAL, "col25" REAL, "col26" REAL, "col27" REAL, "col28" REAL, "col29" REAL, "col30" REAL, "col31" REAL, "col32" REAL, "col33" REAL, "col34" REAL, "col35" REAL, "col36" REAL, "col37" REAL, "col38" REAL, "col39" REAL, "col40" REAL, "col41" REAL, "col42" REAL, "col43" REAL, "col44" REAL, "col45" REAL, "col46" REAL, "col47" REAL, "col48" REAL, "col49" REAL, "col50" REAL,
  PRIMARY KEY ("fname", "sname")
);

-- Work tables of the single-sheet expansion, one per match.
CREATE TABLE "wk_me01" ("me" INTEGER, "odds" REAL);
CREATE TABLE "wk_me02" ("me" INTEGER, "odds" REAL);
CREATE TABLE "wk_me03" ("me" INTEGER, "odds" REAL);
CREATE TABLE "wk_me04" ("me" INTEGER, "odds" REAL);
CREATE TABLE "wk_me05" ("me" INTEGER, "odds" REAL);
CREATE TABLE "wk_me06" ("me" INTEGER, "odds" REAL);
CREATE TABLE "wk_me07" ("me" INTEGER, "odds" REAL);
CREATE TABLE "wk_me08" ("me" INTEGER, "odds" REAL);
CREATE TABLE "wk_me09" ("me" INTEGER, "odds" REAL);
CREATE TABLE "wk_me10" ("me" INTEGER, "odds" REAL);
CREATE TABLE "wk_me11" ("me" INTEGER, "odds" REAL);
CREATE TABLE "wk_me12" ("me" INTEGER, "odds" REAL);
CREATE TABLE "wk_me13" ("me" INTEGER, "odds" REAL);
