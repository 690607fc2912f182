select `open
select "open
select /* open
