-- The season data store: tables first, then the saved queries as views.
-- Result codes of 成績: 勝負 1 win, 2 loss, 3 draw from the row's club; a match with
-- 延長フラグ 1 went to extra time and every count below takes it as a draw.

CREATE TABLE "開催回" ("開催回" INTEGER NOT NULL, "年" INTEGER NOT NULL);

CREATE TABLE "totoマスタ" (
  "開催回" INTEGER PRIMARY KEY,
  "年" TEXT,
  "販売期間" TEXT, "結果発表" TEXT,
  "売上金額" INTEGER, "繰越金額" INTEGER,
  "賞金1" REAL, "賞金2" REAL, "賞金3" REAL,
  "口数1" INTEGER, "口数2" INTEGER, "口数3" INTEGER
);

-- One row per match of a round's card; 勝, 分, 負 flag the result as toto counted it
-- (extra time is 分) and stay Null until it is known or when the match was void.
CREATE TABLE "totoカードマスタ" (
  "開催回" INTEGER NOT NULL, "toto番号" INTEGER NOT NULL,
  "年" TEXT, "開催日" TEXT,
  "ホーム" TEXT, "アウェイ" TEXT, "競技場" TEXT, "ディビジョン" INTEGER,
  "H期待度" REAL, "A期待度" REAL,
  "勝" INTEGER, "分" INTEGER, "負" INTEGER, "くじ除外" INTEGER,
  PRIMARY KEY ("開催回", "toto番号")
);
CREATE INDEX "totoカードマスタ_home" ON "totoカードマスタ" ("ホーム", "年", "開催日");
CREATE INDEX "totoカードマスタ_away" ON "totoカードマスタ" ("アウェイ", "年", "開催日");

CREATE TABLE "保有年" ("年" TEXT PRIMARY KEY, "回FR" INTEGER, "回to" INTEGER);

CREATE TABLE "チームマスタ" (
  "略称" TEXT PRIMARY KEY, "code" INTEGER, "brio指数" INTEGER, "ディビジョン" INTEGER
);

CREATE TABLE "チームマスタV2" (
  "年" TEXT NOT NULL, "略称" TEXT NOT NULL, "ディビジョン" INTEGER, "code" INTEGER,
  PRIMARY KEY ("年", "略称")
);

-- Two rows per match, one from each club's side; 開催日 is "MM/DD".
CREATE TABLE "成績" (
  "年" TEXT NOT NULL, "チーム名" TEXT NOT NULL, "ディビジョン" INTEGER,
  "ホームアウエイ" TEXT, "ステージ" INTEGER, "節" INTEGER, "開催日" TEXT,
  "相手チーム名" TEXT, "競技場" TEXT,
  "勝負" INTEGER, "延長フラグ" INTEGER, "得点" INTEGER, "失点" INTEGER
);
CREATE INDEX "成績_team" ON "成績" ("チーム名", "年", "ステージ", "節");
CREATE INDEX "成績_recent" ON "成績" ("チーム名", "年" DESC, "開催日" DESC);
CREATE INDEX "成績_pair" ON "成績" ("チーム名", "相手チーム名", "年", "節");

-- The league tables: stage 1, stage 2 and the season total (stage 3) of each club.
-- 勝 and 負 count results in extra time too; 勝率 is the win percentage.
CREATE TABLE "年間成績" (
  "年" TEXT NOT NULL, "チーム名" TEXT NOT NULL, "ディビジョン" INTEGER, "ステージ" INTEGER,
  "順位" INTEGER, "試合" INTEGER, "勝" INTEGER, "延長勝" INTEGER, "分" INTEGER,
  "負" INTEGER, "延長負" INTEGER, "勝点" INTEGER, "得点" INTEGER, "失点" INTEGER, "勝率" REAL
);
CREATE INDEX "年間成績_team" ON "年間成績" ("年", "チーム名");

-- Scorers of the current season: six leading columns, then the goals of league match
-- 1 to 44 of the club (a second-stage match is 15 + its round), Null where none.
CREATE TABLE "個人得点" (
  "年" TEXT, "チーム名" TEXT NOT NULL, "背番号" INTEGER, "個人名" TEXT, "ポジション" TEXT, "総得点" INTEGER,
  "1" INTEGER, "2" INTEGER, "3" INTEGER, "4" INTEGER, "5" INTEGER, "6" INTEGER, "7" INTEGER, "8" INTEGER,
  "9" INTEGER, "10" INTEGER, "11" INTEGER, "12" INTEGER, "13" INTEGER, "14" INTEGER, "15" INTEGER,
  "16" INTEGER, "17" INTEGER, "18" INTEGER, "19" INTEGER, "20" INTEGER, "21" INTEGER, "22" INTEGER,
  "23" INTEGER, "24" INTEGER, "25" INTEGER, "26" INTEGER, "27" INTEGER, "28" INTEGER, "29" INTEGER,
  "30" INTEGER, "31" INTEGER, "32" INTEGER, "33" INTEGER, "34" INTEGER, "35" INTEGER, "36" INTEGER,
  "37" INTEGER, "38" INTEGER, "39" INTEGER, "40" INTEGER, "41" INTEGER, "42" INTEGER, "43" INTEGER,
  "44" INTEGER
);
CREATE INDEX "個人得点_team" ON "個人得点" ("チーム名", "総得点" DESC);

-- Registered players; 状況 1 suspended, 2 likely to miss, 3 doubtful, 0 available.
CREATE TABLE "登録選手" (
  "チーム名" TEXT NOT NULL, "背番号" INTEGER, "名前" TEXT, "ポジション" TEXT, "状況" INTEGER
);
CREATE INDEX "登録選手_team" ON "登録選手" ("チーム名", "状況");

-- Parts of the team index, each 0 to 100.
CREATE TABLE "指数要素" (
  "チーム名" TEXT PRIMARY KEY, "攻撃" REAL, "守備" REAL, "調子" REAL, "人気" REAL
);

CREATE TABLE "広告掲載" (
  "Advertiser" TEXT PRIMARY KEY, "Fname" TEXT, "Url" TEXT, "Caption" TEXT,
  "rcolor" INTEGER, "gcolor" INTEGER, "bcolor" INTEGER
);

CREATE TABLE "広告掲載000" (
  "seqno" INTEGER PRIMARY KEY, "fname" TEXT, "Url" TEXT, "Caption" TEXT,
  "rcolor" INTEGER, "gcolor" INTEGER, "bcolor" INTEGER
);

CREATE TABLE "予想MODE" ("mode" TEXT);
CREATE TABLE "予想TBL" (
  "mode" TEXT, "yoso" INTEGER, "div" INTEGER, "jyuni" INTEGER,
  "Y1" INTEGER, "Y0" INTEGER, "Y2" INTEGER
);
CREATE INDEX "予想TBL_key" ON "予想TBL" ("mode", "yoso", "div", "jyuni");

-- Correct matches (of 13) of each forecaster in each finished round.
CREATE TABLE "予想家成績TBL" ("回" INTEGER NOT NULL, "予想家" INTEGER NOT NULL, "的中" INTEGER,
  PRIMARY KEY ("回", "予想家"));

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

-- ---------------------------------------------------------------------------------------
-- Saved queries.

-- A club's last ten league matches, most recent first.
CREATE VIEW "近10試合_V2" AS
SELECT "チーム名", "年", "開催日", "相手チーム名", "勝負", "延長フラグ",
       CASE "勝負" WHEN 1 THEN '○' WHEN 2 THEN '×' ELSE '＝' END AS "記号",
       "得点", "失点"
FROM (SELECT s.*, row_number() OVER (PARTITION BY "チーム名" ORDER BY "年" DESC, "開催日" DESC) AS "順"
      FROM "成績" AS s WHERE "ステージ" <= 3)
WHERE "順" <= 10
ORDER BY "チーム名", "順";

-- Every match of a club, all competitions, most recent first.
CREATE VIEW "過去成績_V2" AS
SELECT "チーム名", "年", "ディビジョン", "ステージ", "節", "開催日", "ホームアウエイ", "相手チーム名",
       "競技場", "勝負", "延長フラグ", "得点", "失点"
FROM "成績"
ORDER BY "チーム名", "年" DESC, "開催日" DESC;

-- League meetings of two clubs, most recent first, with the club's support rate in the
-- meeting when the match was on a round's card.
CREATE VIEW "直接対決_V2" AS
SELECT s."チーム名", s."相手チーム名", s."年", s."節", s."開催日", s."ホームアウエイ", s."勝負",
       s."延長フラグ", s."得点", s."失点",
       CASE s."ホームアウエイ"
         WHEN 'H' THEN (SELECT c."H期待度" FROM "totoカードマスタ" AS c
                        WHERE c."ホーム" = s."チーム名" AND c."年" = s."年" AND c."開催日" = s."開催日"
                          AND c."アウェイ" = s."相手チーム名")
         ELSE (SELECT c."A期待度" FROM "totoカードマスタ" AS c
               WHERE c."アウェイ" = s."チーム名" AND c."年" = s."年" AND c."開催日" = s."開催日"
                 AND c."ホーム" = s."相手チーム名")
       END AS "期待度"
FROM "成績" AS s
WHERE s."ステージ" <= 3
ORDER BY s."チーム名", s."相手チーム名", s."年" DESC, s."開催日" DESC;

-- A club's results on past cards by its support band (0, 10 … 90): "1" wins, "2" losses,
-- "3" draws as toto counted them. Void matches have no result and are left out.
CREATE VIEW "人気別成績_V2" AS
SELECT t."略称" AS "チーム名", c."年",
       min(CAST(CASE WHEN c."ホーム" = t."略称" THEN c."H期待度" ELSE c."A期待度" END / 10 AS INTEGER), 9) * 10
         AS "人気",
       sum(CASE WHEN c."ホーム" = t."略称" THEN c."勝" ELSE c."負" END) AS "1",
       sum(CASE WHEN c."ホーム" = t."略称" THEN c."負" ELSE c."勝" END) AS "2",
       sum(c."分") AS "3"
FROM "チームマスタ" AS t
JOIN "totoカードマスタ" AS c ON c."ホーム" = t."略称" OR c."アウェイ" = t."略称"
WHERE c."勝" IS NOT NULL
GROUP BY t."略称", c."年", "人気";

-- League results at home and away.
CREATE VIEW "HA別成績_V2" AS
SELECT "ホームアウエイ", "チーム名", "年",
       sum("延長フラグ" IS NOT 1 AND "勝負" = 1) AS "1",
       sum("延長フラグ" IS NOT 1 AND "勝負" = 2) AS "2",
       sum("延長フラグ" = 1 OR "勝負" = 3) AS "3"
FROM "成績" WHERE "ステージ" <= 3
GROUP BY "チーム名", "年", "ホームアウエイ";

-- League results at each stadium.
CREATE VIEW "競技場別成績_V2" AS
SELECT "競技場", "チーム名", "年",
       sum("延長フラグ" IS NOT 1 AND "勝負" = 1) AS "1",
       sum("延長フラグ" IS NOT 1 AND "勝負" = 2) AS "2",
       sum("延長フラグ" = 1 OR "勝負" = 3) AS "3"
FROM "成績" WHERE "ステージ" <= 3
GROUP BY "チーム名", "年", "競技場";

-- The team index from its four parts.
CREATE VIEW "●brio指数計算b" AS
SELECT "チーム名",
       round(0.3 * "攻撃" + 0.3 * "守備" + 0.25 * "調子" + 0.15 * "人気", 1) AS "Veltrio指数"
FROM "指数要素";

-- Each finished round with the correct matches of forecasters 1 to 4, newest first.
CREATE VIEW "q_予想家成績TBL" AS
SELECT "回",
       max(CASE "予想家" WHEN 1 THEN "的中" END) AS "1",
       max(CASE "予想家" WHEN 2 THEN "的中" END) AS "2",
       max(CASE "予想家" WHEN 3 THEN "的中" END) AS "3",
       max(CASE "予想家" WHEN 4 THEN "的中" END) AS "4"
FROM "予想家成績TBL"
GROUP BY "回"
ORDER BY "回" DESC;

-- Players who miss or may miss the next match.
CREATE VIEW "Q_出場停止情報" AS
SELECT "チーム名", "名前", "ポジション", "状況"
FROM "登録選手" WHERE "状況" IN (1, 2, 3)
ORDER BY "チーム名", "状況", "背番号";

-- Outcomes by match number over the finished rounds: "1" home wins, "3" draws, "2" away wins.
CREATE VIEW "toto番号出目B" AS
SELECT "toto番号" AS "試合番号",
       sum("勝" = 1) AS "1", sum("負" = 1) AS "2", sum("分" = 1) AS "3"
FROM "totoカードマスタ"
WHERE "toto番号" < 14 AND "勝" IS NOT NULL
GROUP BY "toto番号"
ORDER BY "toto番号";

-- Per finished round and league: how many card matches ended in each outcome, and how
-- many were upsets (a club with a support rate of 60 % or more that did not win).
CREATE VIEW "Q_ラウンド集計" AS
SELECT "開催回", "ディビジョン",
       sum("勝" = 1) AS "H勝", sum("分" = 1) AS "引分", sum("負" = 1) AS "A勝",
       sum(("H期待度" >= 60 AND "勝" = 0) OR ("A期待度" >= 60 AND "負" = 0)) AS "波乱"
FROM "totoカードマスタ"
WHERE "toto番号" < 14 AND "開催回" IN (SELECT "開催回" FROM "totoマスタ" WHERE "賞金3" IS NOT NULL)
GROUP BY "開催回", "ディビジョン";

CREATE VIEW "Q_出現パターンH勝J1" AS
SELECT "H勝" AS "lbl", count(*) AS "Ccnt" FROM "Q_ラウンド集計" WHERE "ディビジョン" = 1 GROUP BY "H勝" ORDER BY "lbl";
CREATE VIEW "Q_出現パターン引分J1" AS
SELECT "引分" AS "lbl", count(*) AS "Ccnt" FROM "Q_ラウンド集計" WHERE "ディビジョン" = 1 GROUP BY "引分" ORDER BY "lbl";
CREATE VIEW "Q_出現パターンA勝J1" AS
SELECT "A勝" AS "lbl", count(*) AS "Ccnt" FROM "Q_ラウンド集計" WHERE "ディビジョン" = 1 GROUP BY "A勝" ORDER BY "lbl";
CREATE VIEW "Q_出現パターンH勝J2" AS
SELECT "H勝" AS "lbl", count(*) AS "Ccnt" FROM "Q_ラウンド集計" WHERE "ディビジョン" = 2 GROUP BY "H勝" ORDER BY "lbl";
CREATE VIEW "Q_出現パターン引分J2" AS
SELECT "引分" AS "lbl", count(*) AS "Ccnt" FROM "Q_ラウンド集計" WHERE "ディビジョン" = 2 GROUP BY "引分" ORDER BY "lbl";
CREATE VIEW "Q_出現パターンA勝J2" AS
SELECT "A勝" AS "lbl", count(*) AS "Ccnt" FROM "Q_ラウンド集計" WHERE "ディビジョン" = 2 GROUP BY "A勝" ORDER BY "lbl";
CREATE VIEW "Q_波乱試合分布J1" AS
SELECT "波乱" AS "lbl", count(*) AS "Ccnt" FROM "Q_ラウンド集計" WHERE "ディビジョン" = 1 GROUP BY "波乱" ORDER BY "lbl";
CREATE VIEW "Q_波乱試合分布J2" AS
SELECT "波乱" AS "lbl", count(*) AS "Ccnt" FROM "Q_ラウンド集計" WHERE "ディビジョン" = 2 GROUP BY "波乱" ORDER BY "lbl";

-- Every single bet of the work tables with its estimated payout: half of the sales paid
-- out, 70 % of that to the first prize, divided by the chance that the public holds the
-- line. A chance of 0 gives the highest first prize.
CREATE VIEW "Q_シングル買い目" AS
SELECT m01."me" AS "wk_me01.me", m02."me" AS "wk_me02.me", m03."me" AS "wk_me03.me",
       m04."me" AS "wk_me04.me", m05."me" AS "wk_me05.me", m06."me" AS "wk_me06.me",
       m07."me" AS "wk_me07.me", m08."me" AS "wk_me08.me", m09."me" AS "wk_me09.me",
       m10."me" AS "wk_me10.me", m11."me" AS "wk_me11.me", m12."me" AS "wk_me12.me",
       m13."me" AS "wk_me13.me",
       CASE WHEN m01."odds" * m02."odds" * m03."odds" * m04."odds" * m05."odds" * m06."odds" * m07."odds"
                 * m08."odds" * m09."odds" * m10."odds" * m11."odds" * m12."odds" * m13."odds" > 0
            THEN 100 * 0.5 * 0.7 / (m01."odds" * m02."odds" * m03."odds" * m04."odds" * m05."odds" * m06."odds"
                 * m07."odds" * m08."odds" * m09."odds" * m10."odds" * m11."odds" * m12."odds" * m13."odds")
            ELSE 100000000 END AS "予想配当"
FROM "wk_me01" AS m01, "wk_me02" AS m02, "wk_me03" AS m03, "wk_me04" AS m04, "wk_me05" AS m05,
     "wk_me06" AS m06, "wk_me07" AS m07, "wk_me08" AS m08, "wk_me09" AS m09, "wk_me10" AS m10,
     "wk_me11" AS m11, "wk_me12" AS m12, "wk_me13" AS m13;
